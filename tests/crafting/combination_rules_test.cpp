// Which recipe two items follow: regular before alt, one-trait before two-trait, trait index values,
// the swapped orientation on ties, custom recipes last.
#include <gtest/gtest.h>

#include "catalogue_fixture.h"
#include "itemcreator/custom_weapon.h"

using namespace wexo;
using crafting::Catalogue;
using crafting::CraftItemCombo;

namespace {

struct ComboCase {
    const char* fixture;
    const char* a;
    const char* b;
    const char* expected;  // result id, or "none"
    const char* why;
};

// Several pairs are asked both ways, because the order of the arguments decides ties:
// equal_values_swap gives R2 for (A, B) but R1 for (B, A). An expected "none" stands for a null
// result.
const ComboCase kCases[] = {
    {"reversed_regular", "A", "B", "R", "listed only as (B, A)"},
    {"reversed_regular", "B", "A", "R", "listed as asked"},
    {"regular_before_alt", "A", "C", "R", "regular wins over an earlier trait recipe"},
    {"regular_before_alt", "C", "A", "R", "also asked the other way"},
    {"result_is_ingredient", "A", "B", "R", "one-trait result B equals an ingredient: falls to two-trait"},
    {"one_before_two", "A", "B", "R1", "one-trait (value 2) beats two-trait (value 0)"},
    {"one_before_two", "B", "A", "R1", "the same from the other side"},
    {"kinds_across_orientations", "A", "B", "R1", "X one-trait, Y two-trait: X"},
    {"kinds_across_orientations", "B", "A", "R1", "X two-trait, Y one-trait: Y"},
    {"equal_values_swap", "A", "B", "R2", "equal values: the swapped orientation"},
    {"equal_values_swap", "B", "A", "R1", "equal values: the swapped orientation, asked reversed"},
    {"smaller_value_wins", "A", "B", "R1", "X value 0 beats Y value 2 (Y measured with A first)"},
    {"within_orientation", "A", "B", "R2", "lowest value, earliest of equal ones"},
    {"within_orientation", "B", "A", "R2", "found only with A first"},
    {"within_orientation", "C", "D", "R5", "a substring-only trait counts 0, beating an exact trait at position 1"},
    {"within_orientation", "A", "D", "R5", "\"Hot\" is a substring of A's traits"},
    {"within_orientation", "B", "D", "none", "no recipe"},
    {"within_orientation", "A", "", "none", "an empty side"},
    {"within_orientation", "", "", "none", "both empty"},
};

TEST(CombinationRules, PrecedenceOverFixtureCatalogues) {
    for (const auto& c : kCases) {
        Catalogue catalogue = fixtures::LoadFixtureCatalogue(c.fixture);
        // The streamed message is evaluated only when the assertion fails, so front() is not
        // called on an empty problem list.
        ASSERT_TRUE(catalogue.problems().empty()) << c.fixture << ": " << catalogue.problems().front();
        auto r = catalogue.FindComboResult(c.a, c.b);
        EXPECT_EQ(r ? r->itemResultId : "none", c.expected)
            << c.fixture << " (" << c.a << ", " << c.b << "): " << c.why;
    }
}

// A custom weapon whose recipes are (A, B) and (B, X); its item carries the trait "Hot" so that a trait
// recipe would match it if custom items were allowed into the alt search.
std::shared_ptr<itemcreator::CustomWeapon> MakeCustom(const std::string& guid, std::vector<CraftItemCombo> combos) {
    auto cw = std::make_shared<itemcreator::CustomWeapon>();
    cw->GUID = guid;
    cw->craftItem = std::make_shared<crafting::CraftItem>();
    cw->craftItem->itemId = guid;
    cw->craftItem->isCustom = true;
    cw->craftItem->categoryTrait = "Hot";
    *cw->combos = std::move(combos);
    return cw;
}

TEST(CombinationRules, CustomRecipesComeLastAndCustomItemsSkipTraitRecipes) {
    Catalogue catalogue = fixtures::LoadFixtureCatalogue("regular_before_alt");  // [Hot]+C->S, A+C->R
    const std::string g1 = "11111111-1111-4111-8111-111111111111", g2 = "22222222-2222-4222-8222-222222222222";
    progress::PlayerData record;
    record.customWeapons[g1] = MakeCustom(g1, {{"A", "C", g1}, {"S", "R", g1}});
    // g1 and g2 both have a recipe for R and S, in opposite orders, so the result shows which
    // weapon is asked first. The catalogue itself has no such recipe, which the lookup before the
    // scope confirms.
    record.customWeapons[g2] = MakeCustom(g2, {{"R", "S", g2}, {g1, "C", g2}});

    // Without a scene controller there are no custom recipes.
    EXPECT_FALSE(catalogue.FindComboResult("S", "R"));

    // Declared after record, so it is destroyed first and the active record is cleared while
    // record still exists.
    fixtures::ActiveRecordScope scope(&record);
    EXPECT_EQ(catalogue.FindComboResult("A", "C")->itemResultId, "R") << "catalogue recipes win";
    EXPECT_EQ(catalogue.FindComboResult("R", "S")->itemResultId, g1) << "first weapon in map order, either order";
    // g1 carries "Hot", so [Hot]+C would give S if custom items took part in trait recipes.
    // Expecting g2 shows that the custom recipe (g1, C) was used instead.
    EXPECT_EQ(catalogue.FindComboResult(g1, "C")->itemResultId, g2)
        << "a custom item with the trait of [Hot]+C still combines only through custom recipes";
    // Asks the alt search directly, so the null result comes from that search and not from a
    // recipe found before it.
    EXPECT_FALSE(catalogue.FindAltComboResult(g1, "C"));
    EXPECT_FALSE(catalogue.FindComboResult(g2, "C"));
}

TEST(CombinationRules, RecipesWithAResult) {
    Catalogue catalogue = fixtures::LoadFixtureCatalogue("within_orientation");
    auto r2 = catalogue.FindAllCombosWithResult("R2");
    ASSERT_EQ(r2->size(), 1u);
    EXPECT_EQ((*r2)[0], CraftItemCombo("[Hot]", "B", "R2"));
    // A result that nothing makes gives an empty list, not null, which is why it can be
    // dereferenced here.
    EXPECT_TRUE(catalogue.FindAllCombosWithResult("Nothing")->empty());

    // A custom item answers its own list: changing it changes the weapon's recipes.
    const std::string g = "33333333-3333-4333-8333-333333333333";
    progress::PlayerData record;
    auto cw = MakeCustom(g, {{"A", "B", g}});
    record.customWeapons[g] = cw;
    fixtures::ActiveRecordScope scope(&record);
    auto list = catalogue.FindAllCombosWithResult(g);
    // Compares the pointers, not the contents: the answer is the weapon's own list, so the
    // push_back below grows it from one recipe to two.
    EXPECT_EQ(list, cw->combos);
    list->push_back({"C", "D", g});
    EXPECT_EQ(cw->combos->size(), 2u);
}

TEST(CombinationRules, TraitIndexValueCountsExactListElementsOnly) {
    crafting::CraftItem a{.itemId = "A", .categoryTrait = "Sharp,Hotter,Hot"};
    crafting::CraftItem b{.itemId = "B", .categoryTrait = "Cold,Wet"};
    struct {
        const char* trait;
        int index;
    } traits[] = {{"Sharp", 0}, {"Hotter", 1}, {"Hot", 2}, {"Hott", -1}, {"Cold", -1}, {"", -1}};
    // Positions count from 0 through the comma-separated list. "Hott" gives -1 although "Hotter"
    // contains it, and "Cold" gives -1 because it belongs to b.
    for (auto t : traits) EXPECT_EQ(a.GetTraitIndex(t.trait), t.index) << t.trait;

    // The first ingredient's trait is looked up in a and the second's in b, and the two positions
    // are added: [Hot] is at 2 and [Wet] at 1, giving 3. A trait with no exact match adds 0 rather
    // than the -1 from GetTraitIndex, so [Hott] with [Wet] gives 1. Plain ids add 0.
    struct {
        CraftItemCombo combo;
        int value;
        bool one, two;
    } combos[] = {
        {{"[Hot]", "[Wet]", "R"}, 3, false, true},
        {{"[Hott]", "[Wet]", "R"}, 1, false, true},   // substring only: 0
        {{"[Hotter]", "B", "R"}, 1, true, false},
        {{"A", "[Wet]", "R"}, 1, true, false},
        {{"[Wet]", "[Hot]", "R"}, 0, false, true},     // traits looked up in the wrong item count 0
        {{"A", "B", "R"}, 0, false, false},
    };
    for (const auto& c : combos) {
        EXPECT_EQ(c.combo.GetComboTraitIndexValue(a, b), c.value) << c.combo.item1Id << "+" << c.combo.item2Id;
        EXPECT_EQ(c.combo.IsOneTraitCombo(), c.one);
        EXPECT_EQ(c.combo.IsTwoTraitCombo(), c.two);
    }
}

TEST(CombinationRules, IsEqualIgnoresIngredientOrder) {
    CraftItemCombo ab{"A", "B", "R"}, ba{"B", "A", "R"}, abOther{"A", "B", "S"}, ac{"A", "C", "R"}, aa{"A", "A", "R"};
    EXPECT_TRUE(CraftItemCombo::IsEqual(ab, ba, false));
    EXPECT_FALSE(CraftItemCombo::IsEqual(ab, abOther, false));
    // With true as the last argument the results are left out of the comparison, so R and S no
    // longer matter.
    EXPECT_TRUE(CraftItemCombo::IsEqual(ab, abOther, true));
    EXPECT_FALSE(CraftItemCombo::IsEqual(ab, ac, true));
    // (A, A) must not equal (A, B), even though both of its ingredients occur there; a one-way
    // containment check would get this wrong.
    EXPECT_FALSE(CraftItemCombo::IsEqual(ab, aa, true));
}

}  // namespace
