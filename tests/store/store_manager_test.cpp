// The store screen: shelf arithmetic, buying and claiming, wearing and taking off, the record and save it
// writes, the upload after a purchase, and what a run forbids.
#include <gtest/gtest.h>

#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "store_test_support.h"

using namespace wexo;
using store::EquipmentButtonManager;
using store::StoreItem;
using store::StoreManager;
using Status = StoreItem::EquipmentStatus;

namespace {

// Compared as exact text: the balance and the shelf tags put a space before the tag, while the
// action button's text puts the number right against it.
const std::string kStar = "<sprite=\"Star\" index=0>";

// A bare store with one shelf of `buttonCount` buttons and `itemCount` items.
struct BareShelf {
    // Constructed before the constructor's body runs, so an engine is there when the first game
    // object is created. The raw pointers below own nothing.
    platform::Engine engine;
    StoreManager* store;
    std::vector<std::shared_ptr<StoreItem>> items;
    std::vector<EquipmentButtonManager*> buttons;
    platform::ui::Button* left;
    platform::ui::Button* right;

    // Wires the equipment shelf by hand instead of using the real window builder, and runs no
    // frame. What the store shows therefore comes from the calls a test makes itself.
    BareShelf(int buttonCount, int itemCount) {
        store = platform::GameObject::Create("Store")->AddComponent<StoreManager>();
        for (int i = 0; i < itemCount; ++i) {
            auto e = std::make_shared<store::Equipment>();
            // Shown() cuts off the first four characters, so the ids must keep a prefix of exactly
            // that length.
            e->uniqueId = "Item" + std::to_string(i);
            items.push_back(e);
        }
        for (int i = 0; i < buttonCount; ++i)
            buttons.push_back(platform::GameObject::Create("Button" + std::to_string(i))->AddComponent<EquipmentButtonManager>());
        left = platform::GameObject::Create("Left")->AddComponent<platform::ui::Button>();
        right = platform::GameObject::Create("Right")->AddComponent<platform::ui::Button>();
        store->equipmentToSell = items;
        store->equipmentButtons = buttons;
        store->equipmentSelLeft = left;
        store->equipmentSelRight = right;
    }
    // Gives the shelf as one string, such as "12345 <.": items 1 to 5 on the buttons, the left
    // arrow visible and the right one hidden. A button's item is read only when the button is
    // active, as a hidden one may have none.
    std::string Shown() const {
        std::string out;
        for (auto* b : buttons) out += b->gameObject()->activeSelf() ? b->s->uniqueId.substr(4) : "-";
        return out + (left->gameObject()->activeSelf() ? " <" : " .") + (right->gameObject()->activeSelf() ? ">" : ".");
    }
};

TEST(StoreShelf, StepsShowTheItemsAndTheArrows) {
    // The index is the first item shown, and its highest value is items minus buttons: 11 items on
    // 5 buttons end at index 6, where the last five are visible. A step that would leave the range
    // 0 to 6 is refused whole, not shortened, so 7 from the start stays at 0. With fewer items
    // than buttons there is nowhere to move. On ten buttons an arrow needs two hidden items on its
    // side: with 12 items, index 1 leaves one on either side and shows neither arrow.
    struct Case {
        int buttons, items;
        std::vector<int> steps;
        const char* shown;  // each button's item number or "-" when hidden, then the left and right arrows
        int index;
    } cases[] = {
        {5, 3, {}, "012-- ..", 0},
        {5, 5, {}, "01234 ..", 0},
        {5, 0, {}, "----- ..", 0},
        {5, 6, {}, "01234 .>", 0},
        {5, 6, {1}, "12345 <.", 1},
        {5, 6, {1, 1}, "12345 <.", 1},      // past the end: refused, nothing changes
        {5, 6, {-1}, "01234 .>", 0},        // to a negative index: refused
        {5, 11, {1, 1, 1}, "34567 <>", 3},
        {5, 11, {6, 1}, "6789X <.", 6},
        {5, 11, {7}, "01234 .>", 0},        // one jump too far is refused as a whole
        {5, 3, {1}, "012-- ..", 0},         // a short shelf never moves
        {10, 12, {}, "0123456789 .>", 0},   // ten buttons: the arrows wait for two more items
        {10, 12, {1}, "123456789X ..", 1},  // k = 2: the arrows show only two items from either end
        {10, 12, {2}, "23456789XY <.", 2},
    };
    for (const auto& c : cases) {
        BareShelf shelf(c.buttons, c.items);
        // Two-digit ids would take two characters in Shown(). The last digit is turned into a
        // letter, so "Item10" becomes "ItemX" and "Item11" becomes "ItemY". The store's list
        // points at the same items and sees the new ids.
        for (auto& item : shelf.items)
            if (item->uniqueId.size() == 6) item->uniqueId = std::string("Item") + static_cast<char>('X' + item->uniqueId[5] - '0');
        // Gives the buttons their items before the first step; the rows without steps have no
        // other call that would do it.
        shelf.store->UpdateAllButtons();
        for (int step : c.steps) shelf.store->TryAddToEquipmentIndex(step);
        EXPECT_EQ(shelf.Shown(), c.shown) << c.buttons << " buttons, " << c.items << " items";
        EXPECT_EQ(shelf.store->equipmentIndex, c.index) << c.buttons << " buttons, " << c.items << " items";
    }
}

// The tests fill in the record before calling Open(), because the store's start reads the worn
// items, the skin and the stars from it.
class StoreTest : public storetest::StoreScreen {};

TEST_F(StoreTest, StartsWithTheShelvesTheRecordAndAnEmptyDisplay) {
    record.equipmentIdsPurchased = {"Boots", "Leafy Wexo"};
    record.equipmentIdsEquipped = {"Boots"};
    record.skinEquipped = "Leafy Wexo";
    Open();
    std::vector<std::string> equipment;
    for (const auto& item : store()->equipmentToSell) equipment.push_back(item->uniqueId);
    EXPECT_EQ(equipment, (std::vector<std::string>{"Boots", "Vest", "Basket", "Hat", "Cape", "Gloves"}))
        << "the locked hidden item is taken off; an unlisted asset joins at the end";
    // ASSERT is used where going on would make no sense, EXPECT where the later checks still tell
    // something.
    ASSERT_EQ(store()->paidSkinsToSell.size(), 2u) << "an id without an asset is left off";

    EXPECT_EQ(store()->starsEarnedText->text, "10 " + kStar);
    EXPECT_EQ(store()->skinEquipped->uniqueId, "Leafy Wexo");
    ASSERT_TRUE(store()->equipmentInEquipmentSlots[0]);
    EXPECT_EQ(store()->equipmentInEquipmentSlots[0]->uniqueId, "Boots");
    EXPECT_TRUE(store()->equipmentSlots[0]->gameObject()->activeSelf());
    EXPECT_FALSE(store()->equipmentSlots[1]->gameObject()->activeSelf()) << "an empty slot hides its picture";
    EXPECT_FALSE(Shown(store()->equipmentGreyout));

    EXPECT_EQ(store()->itemTitleText->text, "Item Name");
    EXPECT_EQ(store()->itemDescriptionText->text, "Select an item to view more info!");
    EXPECT_EQ(ButtonText(), "...");
    EXPECT_FALSE(store()->displayedItem);

    // The four flags are separate pictures on a button and may be on together: a worn item also
    // carries the owned badge. The picture for sale marks an item that is unlocked but not owned.
    // "Classic Wexo" counts as for sale, at 0 stars, because this record wears another skin and
    // does not list it as purchased.
    struct {
        const char* id;
        const char* tag;
        bool locked, forSale, worn, owned;
    } buttons[] = {
        {"Boots", "Equipped!", false, false, true, true},
        {"Vest", "8 <sprite=\"Star\" index=0>", false, true, false, false},
        {"Hat", "Locked!", true, false, false, false},
        {"Leafy Wexo", "Equipped!", false, false, true, true},
        {"Classic Wexo", "0 <sprite=\"Star\" index=0>", false, true, false, false},
    };
    for (const auto& b : buttons) {
        auto* button = ButtonOf(b.id);
        // ButtonOf looks at visible buttons only, so null may also mean that the item is on the
        // shelf but scrolled out of view.
        ASSERT_NE(button, nullptr) << b.id;
        EXPECT_EQ(button->starCost->text, b.tag) << b.id;
        EXPECT_EQ(Shown(button->greyoutLocked), b.locked) << b.id;
        EXPECT_EQ(Shown(button->greyoutUnlocked), b.forSale) << b.id;
        EXPECT_EQ(Shown(button->greyoutEquipped), b.worn) << b.id;
        EXPECT_EQ(Shown(button->ownedBadge), b.owned) << b.id;
    }
    EXPECT_FALSE(Saved()) << "setting up saves nothing";
}

TEST_F(StoreTest, TheDisplayWindowSaysWhatTheActionDoes) {
    // One star below the cheaper of the two priced items in the table, 5 for "Boots" and 8 for
    // "Vest", so both offers are greyed out.
    record.starsEarned = 4;
    record.equipmentIdsPurchased = {"Cape"};
    Open();
    // The item's status and price choose the text: a locked item shows its hint and "...", a price
    // of 0 turns "Purchase!" into "Claim!", and an owned item offers "Equip" or "Unequip". The
    // grey cover appears here just for a price that cannot be paid, not for the locked item.
    struct {
        const char* id;
        const char* description;
        std::string button;
        bool greyedOut;
    } cases[] = {
        {"Hat", "Finish a level to unlock.", "...", false},
        {"Vest", "One more heart.", "Purchase!\n8" + kStar, true},   // 4 stars are not enough
        {"Boots", "Quick feet.", "Purchase!\n5" + kStar, true},
        {"Basket", "Seeds for the road.", "Claim!\n0" + kStar, false},
        {"Cape", "Glide.", "Equip", false},
        {"Leafy Wexo", "Green.", "Claim!\n0" + kStar, false},
        {"Classic Wexo", "The default.", "Unequip", false},  // worn by a new player
    };
    for (const auto& c : cases) {
        Show(c.id);
        EXPECT_EQ(store()->itemTitleText->text, c.id);
        EXPECT_EQ(store()->itemDescriptionText->text, c.description) << c.id;
        EXPECT_EQ(ButtonText(), c.button) << c.id;
        EXPECT_EQ(Shown(store()->itemButtonGreyout), c.greyedOut) << c.id;
    }
    Show("Vest");
    // Calls the action directly, past the grey cover, so the refusal has to come from the store's
    // own check of the stars.
    store()->PressItemButton();
    EXPECT_EQ(record.starsEarned, 4) << "too few stars: nothing bought";
    EXPECT_EQ(Item("Vest")->GetItemStatus(), Status::Unlocked);
}

// The balance equals the price of 8, the lowest that must be accepted, and leaves 8 - 8 = 0.
TEST_F(StoreTest, BuyingWithExactlyEnoughStarsAndClaimingAFreeItem) {
    record.starsEarned = 8;
    Open();
    Show("Vest");
    store()->PressItemButton();
    EXPECT_EQ(record.starsEarned, 0);
    EXPECT_EQ(Item("Vest")->GetItemStatus(), Status::Purchased) << "bought, not yet worn";
    // The display and the shelf follow the purchase at once, without the item being shown again.
    EXPECT_EQ(ButtonText(), "Equip");
    EXPECT_EQ(store()->starsEarnedText->text, "0 " + kStar);
    EXPECT_EQ(ButtonOf("Vest")->starCost->text, "");
    // Read back from the file, so this covers what was written to disk and not just the record in
    // memory.
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->starsEarned, 0);
    EXPECT_EQ(saved->equipmentIdsPurchased, std::vector<std::string>{"Vest"});
    EXPECT_TRUE(saved->equipmentIdsEquipped.empty());

    Show("Leafy Wexo");
    // The balance is 0 by now, and a price of 0 is still affordable.
    store()->PressItemButton();
    EXPECT_EQ(record.starsEarned, 0) << "claiming costs nothing";
    EXPECT_EQ(Item("Leafy Wexo")->GetItemStatus(), Status::Purchased);
    // The same button does the next thing the new status allows: the first press claimed the skin,
    // this one wears it. No slot has to be picked, since there is a single place for a skin.
    store()->PressItemButton();
    EXPECT_EQ(record.skinEquipped, "Leafy Wexo") << "a skin is worn with one more press";
    EXPECT_EQ(ButtonText(), "Unequip");
    EXPECT_EQ(Saved()->skinEquipped, "Leafy Wexo");
}

TEST_F(StoreTest, EquippingPicksASlotAndReplacesWhatItHeld) {
    record.equipmentIdsPurchased = {"Boots", "Vest", "Cape"};
    Open();
    Show("Boots");
    // For equipment the press only starts the choice. The record stays as it is until
    // PressEquipSlotButton names a slot and ends the picking.
    store()->PressItemButton();
    EXPECT_TRUE(store()->isEquipping);
    EXPECT_EQ(ButtonText(), "Equipping...");
    EXPECT_TRUE(store()->equipPointerAnimator->GetBool("isPointing"));
    EXPECT_TRUE(record.equipmentIdsEquipped.empty()) << "nothing is worn before a slot is picked";
    // The second slot is filled while the first is empty; the record's list simply holds the one
    // id, with no gap for the empty slot.
    store()->PressEquipSlotButton(1);
    EXPECT_FALSE(store()->isEquipping);
    EXPECT_FALSE(store()->equipPointerAnimator->GetBool("isPointing"));
    EXPECT_EQ(record.equipmentIdsEquipped, std::vector<std::string>{"Boots"});
    EXPECT_EQ(ButtonText(), "Unequip");

    Show("Vest");
    store()->PressItemButton();
    store()->PressEquipSlotButton(0);
    // "Vest" was put on later but stands first, as the list is written from the slots from left to
    // right.
    EXPECT_EQ(record.equipmentIdsEquipped, (std::vector<std::string>{"Vest", "Boots"})) << "slot order";

    Show("Cape");
    store()->PressItemButton();
    // The slot was taken by "Boots", which goes back to being owned without a separate step to
    // take it off.
    store()->PressEquipSlotButton(1);
    EXPECT_EQ(record.equipmentIdsEquipped, (std::vector<std::string>{"Vest", "Cape"}));
    EXPECT_EQ(Item("Boots")->GetItemStatus(), Status::Purchased) << "the replaced item is owned again";
    EXPECT_EQ(Saved()->equipmentIdsEquipped, (std::vector<std::string>{"Vest", "Cape"}));

    // Outside of picking, a slot shows its item, which can be taken off from there.
    store()->PressEquipSlotButton(0);
    EXPECT_EQ(store()->displayedItem->uniqueId, "Vest");
    store()->PressItemButton();
    // Emptying the first slot leaves the second alone, so "Cape" remains.
    EXPECT_EQ(record.equipmentIdsEquipped, (std::vector<std::string>{"Cape"}));
    EXPECT_FALSE(store()->equipmentSlots[0]->gameObject()->activeSelf());
    EXPECT_EQ(ButtonText(), "Equip");
}

TEST_F(StoreTest, TakingOffTheWornSkinPutsOnTheDefault) {
    record.equipmentIdsPurchased = {"Leafy Wexo"};
    record.skinEquipped = "Leafy Wexo";
    Open();
    Show("Leafy Wexo");
    EXPECT_EQ(ButtonText(), "Unequip");
    store()->PressItemButton();
    // The default skin is put on although the record does not list it as purchased, so there is a
    // skin to wear after this.
    EXPECT_EQ(record.skinEquipped, "Classic Wexo");
    EXPECT_EQ(store()->skinEquipped->uniqueId, "Classic Wexo");
    // The window still displays "Leafy Wexo", now owned but not worn, which is why it offers
    // "Equip" again.
    EXPECT_EQ(ButtonText(), "Equip");
    EXPECT_EQ(Saved()->skinEquipped, "Classic Wexo");

    store()->PressSkinSlotButton();
    EXPECT_EQ(store()->displayedItem->uniqueId, "Classic Wexo") << "the skin slot shows the worn skin";
}

TEST_F(StoreTest, OnlyTwoWornIdsFitAndUnknownOnesAreDroppedAtTheNextSave) {
    record.equipmentIdsPurchased = {"Boots", "Vest", "Cape", "Leafy Wexo"};
    // There are two slots, so a third id has no place. "Gone" has no asset, and an id written as a
    // path is not followed even though it points at a real item. In the second row "Vest" is kept
    // although the id before it is dropped.
    struct {
        std::vector<std::string> worn, afterSave;
    } cases[] = {
        {{"Boots", "Vest", "Cape"}, {"Boots", "Vest"}},
        {{"Gone", "Vest"}, {"Vest"}},
        {{"../Equipment/Boots"}, {}},
    };
    // The rounds share one record. The press on "Leafy Wexo" puts the skin on in the first round,
    // takes it off in the second and puts it on again in the third; both directions save, and the
    // save is what rewrites the worn list from the slots.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.worn.front());
        record.equipmentIdsEquipped = c.worn;
        Open();
        EXPECT_EQ(record.equipmentIdsEquipped, c.worn) << "nothing changes until something is saved";
        Show("Leafy Wexo");
        store()->PressItemButton();
        EXPECT_EQ(record.equipmentIdsEquipped, c.afterSave);
        EXPECT_EQ(Saved()->equipmentIdsEquipped, c.afterSave);
        // Destroys the canvas with the window in it and lets a frame pass, so the next round opens
        // a new store and not a second one beside the old.
        platform::Destroy(window->parent());
        Tick();
    }
}

TEST_F(StoreTest, ClosingAfterAPurchaseUploadsOncePerOpening) {
    record.starsEarned = 20;
    Open();
    // Opens and closes the window by its active state, which is what the store reacts to.
    window->SetActive(true);
    window->SetActive(false);
    EXPECT_EQ(account.uploads, 0) << "no purchase, no upload";

    // The 20 stars cover both purchases, 5 + 8 = 13.
    window->SetActive(true);
    Show("Boots");
    store()->PressItemButton();
    Show("Vest");
    store()->PressItemButton();
    EXPECT_EQ(account.uploads, 0) << "the upload waits for the window to close";
    window->SetActive(false);
    EXPECT_EQ(account.uploads, 1) << "two purchases, one upload";

    // Shows that the upload at the last closing also cleared the note of a purchase; otherwise
    // this visit would upload again.
    window->SetActive(true);
    window->SetActive(false);
    EXPECT_EQ(account.uploads, 1) << "a new visit without a purchase uploads nothing";
}

TEST_F(StoreTest, NothingIsWornOrTakenOffDuringARun) {
    record.runIsActive = true;
    record.starsEarned = 20;
    record.equipmentIdsPurchased = {"Boots", "Leafy Wexo"};
    // "Vest" is worn without being listed as purchased. Being worn is enough for its button to
    // mean taking off, which is the action refused further down.
    record.equipmentIdsEquipped = {"Vest"};
    Open();
    EXPECT_TRUE(Shown(store()->equipmentGreyout));

    Show("Boots");
    EXPECT_EQ(ButtonText(), "Equip");
    EXPECT_TRUE(Shown(store()->itemButtonGreyout));
    EXPECT_TRUE(Shown(store()->runActiveNotice));
    store()->PressItemButton();
    EXPECT_FALSE(store()->isEquipping) << "no slot to pick";
    // Sets the state by hand to get past the first refusal, so the slot button's own check is
    // tested as well.
    store()->isEquipping = true;  // even a slot picked anyway is refused
    store()->PressEquipSlotButton(1);
    EXPECT_EQ(record.equipmentIdsEquipped, std::vector<std::string>{"Vest"});

    Show("Vest");
    store()->PressItemButton();
    EXPECT_EQ(record.equipmentIdsEquipped, std::vector<std::string>{"Vest"}) << "not taken off";
    Show("Leafy Wexo");
    store()->PressItemButton();
    EXPECT_EQ(record.skinEquipped, "Classic Wexo");
    // Has to stand before the purchase of "Gloves", as buying writes the save file.
    EXPECT_FALSE(Saved()) << "refusals save nothing";

    Show("Gloves");
    store()->PressItemButton();
    EXPECT_EQ(Item("Gloves")->GetItemStatus(), Status::Purchased) << "buying still works during a run";
    EXPECT_TRUE(Shown(store()->runActiveNotice)) << "but it is worn after the run";
}

TEST_F(StoreTest, WithoutARecordEverythingIsOwnedAndNothingIsSaved) {
    // Without an active record items count as purchased, so "Vest" can be equipped without paying.
    Open(false);
    Show("Vest");
    EXPECT_EQ(ButtonText(), "Equip");
    store()->PressItemButton();
    store()->PressEquipSlotButton(0);
    // The item is held in the store's own slots, the one place left to look, as there is no record
    // to write it to. The assertion guards the dereference on the next line.
    ASSERT_TRUE(store()->equipmentInEquipmentSlots[0]);
    EXPECT_EQ(store()->equipmentInEquipmentSlots[0]->uniqueId, "Vest");
    EXPECT_FALSE(Saved());
}

}  // namespace
