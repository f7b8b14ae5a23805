// The loot bag: where each item flies, one flight per item about 0.45 s apart, the bag's visibility and
// the run's one-time bonus materials.
#include "../crafting/inventory_fixture.h"

#include <algorithm>

#include "combat/item_drop_bag_manager.h"
#include "combat/item_drop_item.h"

namespace wexo::crafting::testing {
namespace {

using combat::ItemDropBagManager;
using combat::ItemDropItem;

// Puts the bag on top of the crafting scene. A test fills the record first, then calls
// BuildWithBag, then runs frames by hand or through RunDelivery. The order matters because the bag
// is created by BuildWithBag and reads what the record holds from then on.
class ItemDropBagTest : public CraftSceneFixture {
protected:
    void SetUp() override {
        CraftSceneFixture::SetUp();
        // Registered before each test so the bag can make its flying items from the template. A
        // test may register another maker under the same key to change what the bag gets, as the
        // one without flying items does.
        engine.templates.Register(ItemDropItem::kTemplate, [](GameObject* parent) {
            auto* go = GameObject::Create("SendItem", parent);
            go->AddComponent<ItemDropItem>();
            return go;
        });
    }
    void TearDown() override {
        // loadEquipment is static and outlives the test. A test's lambda may hold references to
        // its locals, so it is dropped here before the next test can call it.
        ItemDropBagManager::loadEquipment = nullptr;
        CraftSceneFixture::TearDown();
    }
    void BuildWithBag() {
        Build();
        // The scope stays open until the method returns, so the bag's fields are all filled in
        // while it lasts.
        platform::Engine::BuildScope build;
        auto* go = GameObject::Create("ItemDropBagManager");
        bag = go->AddComponent<ItemDropBagManager>();
        bagPicture = GameObject::Create("ItemDropBag", go);
        bag->itemDropBag = bagPicture;
        bag->dragCanvas = inv->dragWindow;
        // The order counts: an id without an entry of its own goes to the last one, so the
        // inventory grid has to stay at the end.
        bag->itemIdTransformDestinations = {{"Fire", Ele("Fire")->gameObject()}, {"", inv->inventoryGrid}};
    }
    // Runs frames until the delivery ends; answers the game times at which items were sent.
    std::vector<double> RunDelivery(double limit = 20) {
        std::vector<double> sentAt;
        int sent = 0;
        // The limit is a point on the game clock and not a duration, so frames run before the call
        // use up part of it. It also keeps a delivery that never ends from hanging the test.
        while (!bag->deliveryDone() && engine.time.time < limit) {
            Frame();
            // Compares counts once per frame, so two items sent in the same frame would give one
            // entry. A result of four times for four items therefore also shows that no two left
            // together.
            if (bag->itemsSent() > sent) {
                sent = bag->itemsSent();
                sentAt.push_back(engine.time.time);
            }
        }
        // One further frame lets whatever follows the end of the delivery, such as hiding the bag,
        // happen before the caller looks.
        Frame();
        return sentAt;
    }
    ItemDropBagManager* bag = nullptr;
    GameObject* bagPicture = nullptr;
};

// Fire has an entry and gets its own element. Plasma and the empty id both end at the grid, the
// last entry. With the list emptied there is no last entry to fall back on, and the answer is null
// even for Fire.
TEST_F(ItemDropBagTest, AnIdWithoutItsOwnDestinationFliesToTheLastOne) {
    BuildWithBag();
    EXPECT_EQ(bag->DestinationOf("Fire"), Ele("Fire")->gameObject());
    EXPECT_EQ(bag->DestinationOf("Plasma"), inv->inventoryGrid);
    EXPECT_EQ(bag->DestinationOf(""), inv->inventoryGrid);
    bag->itemIdTransformDestinations.clear();
    EXPECT_EQ(bag->DestinationOf("Fire"), nullptr);
}

// Follows four items from the record to the save. The three Plasmas become inventory bubbles,
// while Fire goes to its own element, which is why the saved inventory lists three ids and not
// four.
TEST_F(ItemDropBagTest, ThreeCopiesArriveAsThreeFlightsAndTheListIsEmptiedAndSaved) {
    record->itemsPickedUp = {"Plasma", "Plasma", "Plasma", "Fire"};
    BuildWithBag();
    Frame();
    EXPECT_TRUE(bagPicture->activeSelf());
    auto sentAt = RunDelivery();
    ASSERT_EQ(sentAt.size(), 4u);
    EXPECT_NEAR(sentAt[0], 1.0, 0.05) << "the bag waits a second first";
    // With the first item at about 1.0 s the others leave at about 1.45, 1.90 and 2.35 s. The
    // tolerance leaves room for sends that can only happen on a frame.
    for (size_t i = 1; i < sentAt.size(); ++i) EXPECT_NEAR(sentAt[i] - sentAt[i - 1], 0.45, 0.07);
    EXPECT_EQ(BubbleCount("Plasma"), 3);
    EXPECT_EQ(Ele("Fire")->GetTotalAmount(), 3);
    EXPECT_TRUE(record->itemsPickedUp.empty());
    EXPECT_FALSE(bagPicture->activeSelf());
    auto saved = LoadSaved();
    ASSERT_NE(saved, nullptr) << "what arrived is written down";
    EXPECT_EQ(saved->inventoryItemIds, (std::vector<std::string>{"Plasma", "Plasma", "Plasma"}));
    EXPECT_TRUE(saved->itemsPickedUp.empty());
}

// Stops as soon as one item has landed and reads the save at that moment, as the next scene would.
// An item must leave the waiting list in the same save that adds it to the inventory, or it would
// be lost or counted twice.
TEST_F(ItemDropBagTest, LeavingMidDeliveryNeitherLosesNorDoublesAnItem) {
    record->itemsPickedUp = {"Plasma", "Steam", "Plasma"};
    BuildWithBag();
    while (BubbleCount("Plasma") + BubbleCount("Steam") < 1 && engine.time.time < 10) Frame();
    // The loop above also ends at ten seconds, so this tells a real landing from a timeout.
    ASSERT_GE(BubbleCount("Plasma") + BubbleCount("Steam"), 1);
    ASSERT_FALSE(bag->deliveryDone());
    // The scene goes away now; what landed is saved, what still flies stays waiting in the bag.
    auto saved = LoadSaved();
    ASSERT_NE(saved, nullptr);
    std::vector<std::string> all = saved->inventoryItemIds;
    // Joins both lists and sorts them, because the split between landed and waiting depends on
    // timing. One Plasma landed with Steam and Plasma waiting gives the same sorted three as any
    // other split.
    all.insert(all.end(), saved->itemsPickedUp.begin(), saved->itemsPickedUp.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::string>{"Plasma", "Plasma", "Steam"}));
    EXPECT_EQ(saved->itemsPickedUp.size() + saved->inventoryItemIds.size(), 3u);
}

// Even without a flight, an item's move from the bag to the inventory has to reach the save as one
// step, and the items still go one at a time.
TEST_F(ItemDropBagTest, WithoutFlyingItemsEachItemIsStillDeliveredInOneSavedStep) {
    // A template that makes no flying item: the items go straight in, and a scene left between two of them
    // has each item exactly once, in the inventory or still in the bag.
    engine.templates.Register(ItemDropItem::kTemplate, [](GameObject* parent) { return GameObject::Create("Broken", parent); });
    record->itemsPickedUp = {"Plasma", "Steam"};
    BuildWithBag();
    while (bag->itemsSent() < 1 && engine.time.time < 10) Frame();
    // Exactly one: the loop ends on the first frame with a send, so a second item sent in that
    // frame would show here.
    ASSERT_EQ(bag->itemsSent(), 1);
    auto saved = LoadSaved();
    ASSERT_NE(saved, nullptr);
    // Items leave from the front of the list, so Plasma has arrived and Steam is the one still
    // waiting.
    EXPECT_EQ(saved->inventoryItemIds, (std::vector<std::string>{"Plasma"}));
    EXPECT_EQ(saved->itemsPickedUp, (std::vector<std::string>{"Steam"}));
    // Picks up the same delivery where the loop above left it; only Steam is left to go.
    RunDelivery();
    EXPECT_EQ(inv->GetAllInventoryIds(), (std::vector<std::string>{"Plasma", "Steam"}));
}

// The used flag is set before the sticks have landed. If it were saved without them, the next
// scene would see the bonus as given and the missing sticks would never come.
TEST_F(ItemDropBagTest, BonusMaterialsInFlightWhenTheSceneIsLeftComeWithTheNextOne) {
    record->currentStoryLevelIndex = 1;
    record->equipmentIdsEquipped = {"Pouch"};
    ItemDropBagManager::loadEquipment = [](const std::string&) -> std::optional<combat::EquipmentBonus> {
        return combat::EquipmentBonus{{"Stick", "Stick", "Stick"}, nullptr};
    };
    BuildWithBag();
    while (!record->usedExtraMaterials && engine.time.time < 10) Frame();
    ASSERT_TRUE(record->usedExtraMaterials);
    // Makes sure the save is read in the critical moment, with the flag set and at least one stick
    // not yet in the inventory.
    ASSERT_LT(BubbleCount("Stick"), 3) << "still flying";
    // The scene goes away now: the flag is stored together with the materials that have not landed.
    auto saved = LoadSaved();
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->usedExtraMaterials);
    auto sticks = [](const std::vector<std::string>& v) { return std::count(v.begin(), v.end(), "Stick"); };
    // How many have landed by now is open, so only the sum is fixed: three sticks between the
    // inventory and the waiting list.
    EXPECT_EQ(sticks(saved->inventoryItemIds) + sticks(saved->itemsPickedUp), 3);
    // Finishing here instead delivers them all, once.
    RunDelivery();
    EXPECT_EQ(BubbleCount("Stick"), 3);
    EXPECT_TRUE(record->itemsPickedUp.empty());
}

// With an empty list and no bonus the bag is hidden after the first frame, no send is recorded,
// and no save file is made just by entering the scene.
TEST_F(ItemDropBagTest, NothingPickedUpHidesTheBagAndSavesNothing) {
    BuildWithBag();
    Frame();
    EXPECT_FALSE(bagPicture->activeSelf());
    EXPECT_TRUE(RunDelivery().empty());
    EXPECT_FALSE(SaveExists());
}

// Bonus materials: in the craft scene of level 1 only, once per run, from the first equipment with any.
struct BonusCase {
    const char* name;
    int levelIndex;
    // The record's flag before the scene starts.
    bool alreadyUsed;
    // Stick bubbles in the inventory once the delivery has ended.
    int expectedSticks;
};

// Keeps the whole bag fixture and only adds the parameter, so each case builds its own scene from
// scratch.
class BonusMaterialsTest : public ItemDropBagTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusMaterialsTest, FirstEquipmentWithMaterialsGivesThemOnce) {
    const auto& c = GetParam();
    record->currentStoryLevelIndex = c.levelIndex;
    record->usedExtraMaterials = c.alreadyUsed;
    // Missing has no equipment data and Empty has no materials, so both are passed over. Pouch is
    // the first with any: two sticks mean Pouch alone, three would mean Crate, and five both.
    record->equipmentIdsEquipped = {"Missing", "Empty", "Pouch", "Crate"};
    std::vector<std::string> asked;
    ItemDropBagManager::loadEquipment = [&](const std::string& id) -> std::optional<combat::EquipmentBonus> {
        asked.push_back(id);
        if (id == "Empty") return combat::EquipmentBonus{};
        if (id == "Pouch") return combat::EquipmentBonus{{"Stick", "Stick"}, nullptr};
        if (id == "Crate") return combat::EquipmentBonus{{"Stick", "Stick", "Stick"}, nullptr};
        return std::nullopt;
    };
    BuildWithBag();
    RunDelivery();
    EXPECT_EQ(BubbleCount("Stick"), c.expectedSticks);
    // The flag ends up set at level 1 or when it was set before. At level 2 it stays clear, so the
    // bonus is not used up by a scene that gave nothing.
    EXPECT_EQ(record->usedExtraMaterials, c.alreadyUsed || c.levelIndex == 1);
    EXPECT_FALSE(bagPicture->activeSelf());
}

// The last argument names each run after its case, so a failure reads as LevelOne or AlreadyGiven
// instead of a number.
INSTANTIATE_TEST_SUITE_P(Runs, BonusMaterialsTest,
                         ::testing::Values(BonusCase{"LevelOne", 1, false, 2}, BonusCase{"LevelTwo", 2, false, 0},
                                           BonusCase{"AlreadyGiven", 1, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wexo::crafting::testing
