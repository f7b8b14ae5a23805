/*
 * Checks what a hint reveals for a star and when it must cost nothing. The hint tests fill the
 * record with known items and recipes, build the compendium scene with a HintButtonManager, call
 * GetPlayerHint and then compare the opened page, the record and the star count. Together they fix
 * the order of preference: a pair the inventory can make, then an undiscovered item that has a
 * recipe, then an undiscovered recipe. Choices within a step are random, so the tests accept any
 * valid result. The shuffle is checked on its own.
 */
#include "crafting/hint_button_manager.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/services/log.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "tests/compendium/compendium_fixture.h"

namespace wexo::crafting {
namespace {

using compendium::testing::CompendiumFixture;
using Ids = std::vector<std::string>;

// The fixture catalogue's items; the run's inventory is a new run's two of each element (of which Fire,
// Water and Stone are catalogue items here): Fire + Water makes Steam, Stone + Water makes Mud.
const Ids kAllItems{"Fire", "Water", "Stone", "Steam", "Mud", "Apple", "GoldenApple", "ApplePie", "Banana", "Blank", "Geyser"};

class HintButtonManagerTest : public CompendiumFixture {
protected:
    void BuildWithHints() {
        Build();
        {
            // The inner block ends the build scope before the frame runs, so the label and button
            // are already set when the manager first works.
            platform::Engine::BuildScope build;
            auto* go = platform::GameObject::Create("Hints");
            hints = go->AddComponent<HintButtonManager>();
            hints->starsEarnedText = platform::GameObject::Create("StarsEarnedText", go)->AddComponent<platform::ui::Label>();
            hints->getHintButton = platform::GameObject::Create("GetHintButton", go)->AddComponent<platform::ui::Button>();
        }
        Frame();
    }
    // Marks items as found but no recipes; tests that need known recipes add them separately.
    void DiscoverAllBut(const Ids& left) {
        for (const auto& id : kAllItems)
            if (std::find(left.begin(), left.end(), id) == left.end()) Discover(id);
    }
    bool Found(const std::string& id) const {
        return std::find(record->discoveredItemIds.begin(), record->discoveredItemIds.end(), id) !=
               record->discoveredItemIds.end();
    }
    HintButtonManager* hints = nullptr;
};

// Items found without their recipe (by a drop) do not stop a pair from being the hint.
class MakeablePairHintTest : public HintButtonManagerTest, public ::testing::WithParamInterface<Ids> {};

// Steam and Mud are the two results the starting inventory can make, and either may be picked.
// Exactly one recipe is recorded and one star spent, 3 down to 2.
TEST_P(MakeablePairHintTest, RevealsAPairTheInventoryCanMakeWithTheNameHidden) {
    record->starsEarned = 3;
    for (const auto& id : GetParam()) Discover(id);
    BuildWithHints();
    hints->GetPlayerHint();
    ASSERT_TRUE(page->isOpen);
    const std::string result = page->currentLookupItem->itemId;
    EXPECT_TRUE(result == "Steam" || result == "Mud") << result;
    EXPECT_EQ(page->lookupItemFullName->text, "???");
    // The description is masked too, and the trailing space belongs to the expected text.
    EXPECT_EQ(page->lookupItemDescription->text, "??? ");
    EXPECT_TRUE(Found(result));
    ASSERT_EQ(record->discoveredCombos.size(), 1u);
    EXPECT_EQ(record->discoveredCombos[0].itemResultId, result);
    EXPECT_EQ(record->starsEarned, 2);
}

// The second set has both results found as items while their recipes are unknown, so the pair must
// still be offered.
INSTANTIATE_TEST_SUITE_P(FoundBefore, MakeablePairHintTest, ::testing::Values(Ids{}, Ids{"Steam", "Mud"}));

// Both inventory pairs are known, which moves the hint on to the two items left over. Their names
// are shown in full, unlike those of the pair hints.
TEST_F(HintButtonManagerTest, WithEveryInventoryPairKnownRevealsAnUndiscoveredItemWithItsName) {
    record->starsEarned = 1;
    DiscoverAllBut({"ApplePie", "Geyser"});
    DiscoverCombo("Fire", "Water", "Steam");
    DiscoverCombo("Stone", "Water", "Mud");
    BuildWithHints();
    hints->GetPlayerHint();
    ASSERT_TRUE(page->isOpen);
    const std::string result = page->currentLookupItem->itemId;
    ASSERT_TRUE(result == "ApplePie" || result == "Geyser") << result;
    EXPECT_EQ(page->lookupItemFullName->text, cm->GetCraftItem(result)->fullName);
    EXPECT_TRUE(Found(result));
    EXPECT_EQ(record->discoveredCombos.back().itemResultId, result);
    EXPECT_EQ(record->starsEarned, 0);
    // No frame has run since the hint, so the button must be switched off by the hint itself once
    // the stars no longer cover the cost.
    EXPECT_FALSE(hints->getHintButton->interactable);
}

TEST_F(HintButtonManagerTest, WithEveryItemKnownRevealsAnUndiscoveredRecipe) {
    record->starsEarned = 2;
    DiscoverAllBut({});
    DiscoverCombo("Fire", "Water", "Steam");
    DiscoverCombo("Stone", "Water", "Mud");
    BuildWithHints();
    // A copy, because the hint appends to this same list and the old recipes are compared with the
    // new one below.
    auto before = record->discoveredCombos;
    hints->GetPlayerHint();
    ASSERT_EQ(record->discoveredCombos.size(), before.size() + 1);
    const CraftItemCombo revealed = record->discoveredCombos.back();
    for (const auto& c : before) EXPECT_FALSE(CraftItemCombo::IsEqual(c, revealed, false));
    ASSERT_TRUE(page->isOpen);
    EXPECT_EQ(page->currentLookupItem->itemId, revealed.itemResultId);
    EXPECT_NE(page->lookupItemFullName->text, "???");
    EXPECT_EQ(record->starsEarned, 1);
}

struct NoHintCase {
    const char* name;
    Ids left;  // items not yet found (every recipe is found)
    bool logsNothingLeft;
};
class NoHintTest : public HintButtonManagerTest, public ::testing::WithParamInterface<NoHintCase> {};

TEST_P(NoHintTest, CostsNothingWhenNoHintCanBeGiven) {
    record->starsEarned = 4;
    DiscoverAllBut(GetParam().left);
    BuildWithHints();
    // Recipes are added straight to the record after the build, so the hint has to read the record
    // at the time of the press.
    for (const auto& r : cm->GetAllCombos()) record->AddDiscoveredCombo(r);
    // Emptied so that the search below sees only what this one hint logs.
    platform::ClearLogHistory();
    hints->GetPlayerHint();
    EXPECT_EQ(record->starsEarned, 4);
    EXPECT_FALSE(page->isOpen);
    // The message must be present when everything is discovered and absent when an item is left
    // that no recipe makes. Blank is such an item: it yields no hint, but it is not the end of the
    // list either.
    EXPECT_EQ(platform::LogHistory().find(HintButtonManager::kNothingLeftLog) != std::string::npos,
              GetParam().logsNothingLeft);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoHintTest,
                         ::testing::Values(NoHintCase{"EverythingDiscovered", {}, true},
                                           NoHintCase{"TheItemLeftHasNoRecipe", {"Blank"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintButtonManagerTest, ButtonIsUsableOnlyWithStarsEnoughAndShowsTheCount) {
    BuildWithHints();
    for (int stars : {0, 1, 7}) {
        record->starsEarned = stars;
        // The star count was changed behind the manager's back; the label and button catch up
        // during the frame.
        Frame();
        EXPECT_EQ(hints->getHintButton->interactable, stars >= hints->hintCost) << stars;
        EXPECT_EQ(hints->starsEarnedText->text, std::to_string(stars) + " <sprite=\"Star\" index=0>");
    }
}

TEST(HintShuffleTest, EveryOrderIsEquallyLikely) {
    // A shuffle that picks k below n - 1 would never leave an entry in place (only cycles).
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> v{1, 2, 3};
        HintButtonManager::Shuffle(v);
        ++seen[v];
    }
    ASSERT_EQ(seen.size(), 6u);
    // Six orders over 6000 rounds average 1000 each, with a standard deviation near 29. The margin
    // of 150 is about five of those, so a fair shuffle practically never fails.
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 150);
    std::vector<int> none;
    // An empty list has no last index to start from and must come back unchanged.
    HintButtonManager::Shuffle(none);
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace wexo::crafting
