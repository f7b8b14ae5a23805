// Reading the catalogue files: what is kept, dropped and placed where, and how bad files are reported.
#include <gtest/gtest.h>

#include "catalogue_fixture.h"

using namespace wexo;
using crafting::Catalogue;
using crafting::CraftItemCombo;

namespace {

TEST(CatalogueLoading, KeepsItemsWithWeaponsAndPlacesRecipes) {
    Catalogue c = fixtures::LoadFixtureCatalogue("loading");
    EXPECT_TRUE(c.problems().empty());

    std::vector<std::string> ids;
    for (const auto& item : c.GetAllCraftItems()) ids.push_back(item->itemId);
    // Ghost has no weapon; Dup keeps its first place and its last values.
    EXPECT_EQ(ids, (std::vector<std::string>{"A", "B", "R", "Dup", "Odd*"}));
    EXPECT_EQ(c.FindCatalogueItem("Dup")->fullName, "Second");
    EXPECT_EQ(c.GetTotalCraftItems(), 5);

    EXPECT_EQ(c.regularCombos(), (std::vector<CraftItemCombo>{{"A", "B", "R"}}));
    // A recipe naming a dropped item lands among the alt recipes if its result exists and has no '*'.
    EXPECT_EQ(c.altCombos(), (std::vector<CraftItemCombo>{{"A", "Ghost", "R"}, {"[Hot]", "B", "R"}}));
    EXPECT_EQ(c.GetAllCombos().size(), 3u);
}

TEST(CatalogueLoading, ExistenceAndLookupDoNotNeedTheCatalogue) {
    fixtures::LoadFixtureCatalogue("loading");
    Catalogue empty;  // nothing loaded
    EXPECT_FALSE(Catalogue::CraftItemExists(""));
    EXPECT_FALSE(Catalogue::CraftItemExists("None"));
    EXPECT_TRUE(Catalogue::CraftItemExists("A"));
    EXPECT_FALSE(Catalogue::CraftItemExists("Ghost"));
    EXPECT_FALSE(Catalogue::CraftItemExists("../loading/WeaponData/A"));
    // A weapon definition without a catalogue entry: exists, but is no catalogue item.
    EXPECT_TRUE(empty.CraftItemIsCustom("A"));
    EXPECT_EQ(empty.GetCraftItem("A"), nullptr);
    EXPECT_TRUE(Catalogue::CraftItemExists("A"));
}

TEST(CatalogueLoading, MalformedFilesAreReportedByName) {
    struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{\"compoundNameId\": \"A\"}", "items: expected a JSON array"},
        {"[{\"compoundNameId\": \"A\"", "items: not valid JSON"},
        {"[{\"compoundNameId\": \"A\", \"fullName\": \"A\", \"shortName\": \"A\", \"categoryTrait\": \"\"}]",
         "items: entry 0: key \"eleTrait\" is missing"},
        {"[3]", "items: entry 0: expected an object"},
        {"[{\"compoundNameId\": 7, \"fullName\": \"A\", \"shortName\": \"A\", \"categoryTrait\": \"\", \"eleTrait\": \"\"}]",
         "items: entry 0: \"compoundNameId\" must be a string"},
    };
    for (const auto& c : cases) {
        auto entries = crafting::ParseItemEntries(c.text, "items");
        ASSERT_EQ(entries.problems.size(), 1u) << c.text;
        EXPECT_NE(entries.problems[0].find(c.expected), std::string::npos) << entries.problems[0];
        EXPECT_TRUE(entries.items.empty());
    }
    // A bad entry is skipped; the good ones around it stay.
    auto combos = crafting::ParseComboEntries(
        R"([{"comp1":"A","comp2":"B","result":"R"},{"comp1":"A","result":"R"},{"comp1":"B","comp2":"C","result":"S","note":1}])",
        "recipes");
    EXPECT_EQ(combos.combos.size(), 2u);
    ASSERT_EQ(combos.problems.size(), 1u);
    EXPECT_EQ(combos.problems[0], "recipes: entry 1: key \"comp2\" is missing");

    // Missing files give an empty catalogue and say which file.
    platform::AssetStore::Get().SetRoots({fixtures::CatalogueFixture("loading")});
    Catalogue c = Catalogue::Load("items", "no-such-recipes");
    EXPECT_EQ(c.GetTotalCraftItems(), 5);
    ASSERT_EQ(c.problems().size(), 1u);
    EXPECT_EQ(c.problems()[0], "ItemData/no-such-recipes: catalogue file not found");
}

}  // namespace
