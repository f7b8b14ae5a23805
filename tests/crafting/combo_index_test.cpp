// The combination index answers exactly as the linear scans, for every pair of the shipped catalogue and
// of every fixture catalogue, with and without custom weapons in the active record.
#include <gtest/gtest.h>

#include "catalogue_fixture.h"
#include "crafting/combo_index.h"
#include "itemcreator/custom_weapon.h"

using namespace wexo;

namespace {

// Asks the linear scan and one index for each ordered pair of ids, an id with itself included. The
// scan also reads the active record, so a caller that wants custom recipes compared must set the
// record before the call.
void ExpectSameAnswers(const crafting::Catalogue& c, const std::vector<std::string>& extraIds, const std::string& label) {
    crafting::ComboIndex index(c);
    std::vector<std::string> ids = extraIds;
    for (const auto& item : c.items()) ids.push_back(item->itemId);
    int differences = 0;
    for (const auto& a : ids)
        for (const auto& b : ids) {
            auto slow = c.FindComboResult(a, b);
            auto fast = index.FindComboResult(a, b);
            // The && counts mismatches alone; the first five are reported in full and later ones
            // just raise the total checked at the end, which keeps the output short when many
            // pairs differ.
            if (slow != fast && ++differences <= 5)
                ADD_FAILURE() << label << " (" << a << ", " << b << "): scan " << (slow ? slow->itemResultId : "none")
                              << ", index " << (fast ? fast->itemResultId : "none");
        }
    EXPECT_EQ(differences, 0) << label;
}

TEST(ComboIndex, MatchesTheLinearScansOverAllPairs) {
    const std::string g = "44444444-4444-4444-8444-444444444444";
    // Adds ids beyond the catalogue's own, the empty one included; g belongs to no weapon until
    // the last run.
    std::vector<std::string> extra = {"", "None", "Unknown", g};
    for (const char* f : {"reversed_regular", "regular_before_alt", "result_is_ingredient", "one_before_two",
                          "kinds_across_orientations", "equal_values_swap", "smaller_value_wins", "within_orientation",
                          "loading"})
        ExpectSameAnswers(fixtures::LoadFixtureCatalogue(f), extra, f);

    platform::AssetStore::Get().SetRoots({std::filesystem::path(WEXO_SOURCE_DIR) / "assets"});
    auto shipped = crafting::Catalogue::Load("items", "recipes");
    // Without this guard an empty catalogue, such as a failed load gives, could pass on the extra
    // ids alone.
    ASSERT_GT(shipped.GetTotalCraftItems(), 100);
    ExpectSameAnswers(shipped, extra, "shipped");

    // With a custom weapon whose recipes use catalogue items.
    progress::PlayerData record;
    auto cw = std::make_shared<itemcreator::CustomWeapon>();
    cw->craftItem = std::make_shared<crafting::CraftItem>(crafting::CraftItem{.itemId = g, .isCustom = true});
    *cw->combos = {{"Fire", "Fire", g}, {"Plasma", "Air", g}, {g, "Water", g}};
    // Keyed by g, the same id that extra already contains, so pairs with the custom item are asked
    // as well.
    record.customWeapons[g] = cw;
    fixtures::ActiveRecordScope scope(&record);
    ExpectSameAnswers(shipped, extra, "shipped with custom recipes");
}

}  // namespace
