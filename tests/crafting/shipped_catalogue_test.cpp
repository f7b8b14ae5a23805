// The chapter-1 catalogue as shipped: the tutorial's first craft and the content tool's answers.
#include <gtest/gtest.h>

#include <sstream>

#include "crafting/catalogue.h"
#include "platform/assets/asset_store.h"
#include "platform/services/log.h"
#include "tools/wexo_tool/content_commands.h"

using namespace wexo;

namespace {

// The path is fixed by a build-time macro and points at the real content in the source tree, so an
// edit to the items or recipes there can fail these tests without any code change.
std::filesystem::path ShippedAssets() { return std::filesystem::path(WEXO_SOURCE_DIR) / "assets"; }

TEST(ShippedCatalogue, FireAndElectricityMakePlasmaEitherWay) {
    platform::SetLogQuiet(true);
    // Load() below is given bare names, not paths, so the roots have to be set before it runs.
    platform::AssetStore::Get().SetRoots({ShippedAssets()});
    auto catalogue = crafting::Catalogue::Load("items", "recipes");
    EXPECT_TRUE(catalogue.problems().empty());
    for (auto [a, b] : {std::pair{"Fire", "Electricity"}, std::pair{"Electricity", "Fire"}}) {
        auto r = catalogue.FindComboResult(a, b);
        ASSERT_TRUE(r) << a << " + " << b;
        EXPECT_EQ(r->itemResultId, "Plasma");

        // The same through the tool's command.
        std::ostringstream out, err;
        // The streams are new for each order of the pair, so the exact comparison with one line of
        // output cannot pick up the answer from the previous round.
        tools::ToolContext ctx{ShippedAssets(), out, err};
        EXPECT_EQ(tools::RunCombo(ctx, {a, b}), 0);
        EXPECT_EQ(out.str(), "Plasma\n");
    }
}

TEST(ShippedCatalogue, FixedItemsArePresent) {
    platform::AssetStore::Get().SetRoots({ShippedAssets()});
    auto catalogue = crafting::Catalogue::Load("items", "recipes");
    for (const char* id : {"Fire", "Electricity", "Air", "Water", "Stone", "Wood", "Forge", "Freezer", "Plasma",
                           "Message in a Bottle"})
        EXPECT_TRUE(catalogue.FindCatalogueItem(id)) << id;
    // An index of 0 still means the item has the trait, which is why the check is for at least 0
    // and not for a true value.
    for (const char* e : {"Fire", "Electricity", "Air", "Water", "Stone", "Wood"})
        EXPECT_GE(catalogue.FindCatalogueItem(e)->GetTraitIndex("Element"), 0) << e;
}

}  // namespace
