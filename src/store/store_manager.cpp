/*
 * Runs the store: shelves of buttons, a window for one chosen item, and the worn equipment and
 * skin. Start fills the worn slots from the player record; afterwards SaveData writes them back to
 * it. A shelf tap sets displayedItem through DisplayInStoreWindow, and PressItemButton then acts
 * on that item's current status. Equipment takes one more tap, on a slot, while isEquipping is
 * set. Buying, equipping and unequipping end in SaveAndUpdate, which updates the record before it
 * redraws the shelves and window, because item statuses are read from the record.
 */
#include "store/store_manager.h"

#include <fmt/format.h>

#include "crafting/game_configs.h"
#include "online/account_setup.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/singleton.h"
#include "platform/services/log.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "progress/player_data.h"
#include "progress/save_system.h"
#include "store/equipment_button_manager.h"

namespace wexo::store {

using platform::GameObject;
using platform::Ref;
using progress::PlayerData;
using Status = StoreItem::EquipmentStatus;

StoreManager* StoreManager::instance = nullptr;

namespace {

void Show(const Ref<GameObject>& go, bool shown) {
    if (auto* g = go.get()) g->SetActive(shown);
}

void ShowButton(platform::ui::Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

void SetText(const Ref<platform::ui::Label>& label, const std::string& text) {
    if (auto* l = label.get()) l->SetText(text);
}

void SetPointing(const Ref<platform::ui::Animator>& animator, bool pointing) {
    if (auto* a = animator.get()) a->SetBool("isPointing", pointing);
}

// Walks from the last entry to the first, so removing keeps the walk's place.
void TakeHiddenItemsOff(std::vector<std::shared_ptr<StoreItem>>& items) {
    // The index is tested before it is decremented, so an empty list ends at once and the unsigned
    // value never wraps inside the loop. Null entries are removed as well, which lets a shelf
    // count every remaining entry as an item.
    for (size_t i = items.size(); i-- > 0;)
        if (!items[i] || (items[i]->GetItemStatus() == Status::Locked && items[i]->HiddenWhileLocked()))
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

std::string StoreManager::StarAmount(int stars, bool blank) {
    return fmt::format("{}{}{}", stars, blank ? " " : "", crafting::GameConfigs::StarIconString);
}

bool StoreManager::RunIsActive() {
    PlayerData* record = PlayerData::ActiveData();
    return record && record->runIsActive;
}

void StoreManager::Awake() { platform::ClaimSingleton(instance, this); }

void StoreManager::OnDestroy() { platform::ReleaseSingleton(instance, this); }

void StoreManager::Start() {
    // Only the store that holds the singleton sets itself up; another one would load and show a
    // second set of worn items.
    if (instance != this) return;
    // While this is set SaveData does nothing. The equip calls below each try to save, and without
    // the flag the first of them would write the still empty slots over the player's worn
    // equipment.
    isInitializing = true;
    Show(equipmentGreyout, false);
    for (const auto& slot : equipmentSlots)
        if (auto* image = slot.get()) image->gameObject()->SetActive(false);

    // The lists must be trimmed before the shelves are drawn, since page positions and arrows are
    // worked out from their sizes.
    TakeHiddenItemsOff(equipmentToSell);
    TakeHiddenItemsOff(paidSkinsToSell);
    TakeHiddenItemsOff(freeSkinsToSell);

    UpdateAllButtons();

    if (PlayerData* record = PlayerData::ActiveData()) {
        // Calls the equip methods directly, past the run check in EquipDisplayedItem, so the worn
        // items also appear when the store opens during a run.
        EquipPlayerSkin(PlayerSkin::LoadFromResources(record->skinEquipped));
        // Copied first: a slot that stays empty must not change the list being walked.
        const std::vector<std::string> ids = record->equipmentIdsEquipped;
        for (int i = 0; i < numEquipSlots && i < static_cast<int>(ids.size()); ++i) {
            auto e = Equipment::LoadFromResources(ids[i]);
            if (!e)
                platform::LogWarningF("Store: equipped equipment \"{}\" has no asset; slot {} stays empty and the id "
                                      "is dropped at the next save",
                                      ids[i], i + 1);
            EquipEquipment(i, std::move(e));
        }
        if (ids.size() > numEquipSlots)
            platform::LogWarningF("Store: {} equipment ids are worn, only the first {} fit the slots", ids.size(),
                                  numEquipSlots);
        if (record->runIsActive) Show(equipmentGreyout, true);
    }

    isInitializing = false;
    // Comes last so that the window starts with no item chosen and the greyouts for a single item
    // hidden.
    ResetDisplayWindow();
}

// --- shelves ---------------------------------------------------------------------------------------------

void StoreManager::UpdateAllButtons() {
    // A step of 0 redraws each shelf at its present position, which refreshes the status on its
    // buttons.
    TryAddToEquipmentIndex(0);
    TryAddToFreeSkinIndex(0);
    TryAddToPaidSkinIndex(0);
}

void StoreManager::TryAddToEquipmentIndex(int n) {
    // The position moves only when the shelf accepts the new start, so a step past either end
    // changes neither the index nor the buttons.
    if (TrySetStoreAreaIndex(equipmentToSell, equipmentButtons, equipmentIndex + n, equipmentSelLeft, equipmentSelRight))
        equipmentIndex += n;
}

void StoreManager::TryAddToFreeSkinIndex(int n) {
    if (TrySetStoreAreaIndex(freeSkinsToSell, freeSkinButtons, freeSkinIndex + n, freeSkinsSelLeft, freeSkinsSelRight))
        freeSkinIndex += n;
}

void StoreManager::TryAddToPaidSkinIndex(int n) {
    if (TrySetStoreAreaIndex(paidSkinsToSell, paidSkinButtons, paidSkinIndex + n, paidSkinsSelLeft, paidSkinsSelRight))
        paidSkinIndex += n;
}

bool StoreManager::TrySetStoreAreaIndex(const std::vector<std::shared_ptr<StoreItem>>& storeItems,
                                        const std::vector<EquipmentButtonManager*>& buttons, int startIndex,
                                        platform::ui::Button* leftSelectButton,
                                        platform::ui::Button* rightSelectButton) {
    const int itemCount = static_cast<int>(storeItems.size());
    const int buttonCount = static_cast<int>(buttons.size());
    // A start of 0 is accepted even if the items do not fill the buttons; any other start must
    // give every button an item. With 10 buttons and 13 items, starts 0 to 3 pass and 4 is
    // refused, as 4 + 10 is 14.
    if (startIndex != 0 && (startIndex < 0 || startIndex + buttonCount > itemCount)) return false;
    for (int j = 0; j < buttonCount; ++j) {
        EquipmentButtonManager* button = buttons[j];
        if (!button) continue;
        const int at = startIndex + j;
        const bool hasItem = at >= 0 && at < itemCount;
        button->gameObject()->SetActive(hasItem);
        if (hasItem) button->SetButtonItem(storeItems[at]);
    }
    // An arrow shows when a step of a fifth of the buttons would still be accepted. With 10
    // buttons k is 2; for 13 items at start 2 the left arrow shows (2 - 2 = 0) and the right one
    // hides (2 + 2 + 10 = 14). The step given to the TryAdd methods has to equal k for the arrows
    // to be right.
    const int k = buttonCount / 5;
    ShowButton(leftSelectButton, startIndex - k >= 0);
    ShowButton(rightSelectButton, startIndex + k + buttonCount <= itemCount);
    return true;
}

// --- the display window ---------------------------------------------------------------------------------

void StoreManager::ResetDisplayWindow() {
    if (auto* image = itemImage.get()) image->sprite = itemImageDefault;
    SetText(itemTitleText, "Item Name");
    SetText(itemDescriptionText, "Select an item to view more info!");
    SetText(itemButtonText, "...");
    displayedItem = nullptr;
    isEquipping = false;
    Show(itemButtonGreyout, false);
    Show(runActiveNotice, false);
    SetPointing(equipPointerAnimator, false);
}

// The item is taken by value because callers pass displayedItem itself, which the reset below sets
// to null; a reference would lose the item. The reset also ends a pending equip, so isEquipping
// never outlives a redraw of the window.
void StoreManager::DisplayInStoreWindow(std::shared_ptr<StoreItem> s) {
    ResetDisplayWindow();
    if (!s) return;
    displayedItem = s;
    SetText(itemTitleText, s->uniqueId);
    if (auto* image = itemImage.get()) image->sprite = s->sprite;
    const Status status = s->GetItemStatus();
    switch (status) {
    case Status::Locked:
        SetText(itemDescriptionText, s->unlockDescription);
        SetText(itemButtonText, "...");
        break;
    case Status::Unlocked: {
        SetText(itemDescriptionText, s->description);
        SetText(itemButtonText, std::string(s->starCost != 0 ? "Purchase!\n" : "Claim!\n") + StarAmount(s->starCost, false));
        PlayerData* record = PlayerData::ActiveData();
        // The price stays readable on the greyed button. PurchaseDisplayedItem makes its own check
        // of the stars, so this is only for show.
        if (record && record->starsEarned < s->starCost) Show(itemButtonGreyout, true);
        break;
    }
    case Status::Purchased:
        SetText(itemDescriptionText, s->description);
        SetText(itemButtonText, "Equip");
        break;
    case Status::Equipped:
        SetText(itemDescriptionText, s->description);
        SetText(itemButtonText, "Unequip");
        break;
    }
    // During a run the action is refused; say so instead of leaving a button that does nothing.
    if ((status == Status::Purchased || status == Status::Equipped) && RunIsActive()) {
        Show(itemButtonGreyout, true);
        Show(runActiveNotice, true);
    }
}

void StoreManager::PlayRefused() const {
    if (!refusedSoundEffect.empty()) platform::audio::Audio().PlayOneShot(refusedSoundEffect);
}

// The status is asked for again at the press instead of being kept from when the window was drawn,
// so the action fits the record as it is now.
void StoreManager::PressItemButton() {
    if (!displayedItem) return;
    switch (displayedItem->GetItemStatus()) {
    case Status::Locked:
        PlayRefused();
        break;
    case Status::Unlocked:
        // Only the sound is decided here: the purchase below is still called and returns without
        // change when the stars are too few.
        if (PlayerData* record = PlayerData::ActiveData(); record && record->starsEarned < displayedItem->starCost)
            PlayRefused();
        PurchaseDisplayedItem();
        break;
    case Status::Purchased:
        if (RunIsActive()) {
            PlayRefused();
            break;
        }
        // Equipment only enters the waiting state here, since the player must still pick a slot,
        // and a second press while waiting changes nothing. A skin has a single slot and is worn
        // at once.
        if (std::dynamic_pointer_cast<Equipment>(displayedItem)) {
            if (!isEquipping) {
                isEquipping = true;
                SetPointing(equipPointerAnimator, true);
                SetText(itemButtonText, "Equipping...");
            }
        } else if (auto skin = std::dynamic_pointer_cast<PlayerSkin>(displayedItem)) {
            EquipPlayerSkin(skin);
        }
        break;
    case Status::Equipped:
        if (RunIsActive()) PlayRefused();
        else UnequipDisplayedItem();
        break;
    }
}

void StoreManager::PressEquipSlotButton(int slot) {
    if (slot < 0 || slot >= numEquipSlots) return;
    if (isEquipping) {
        EquipDisplayedItem(slot);
        // Redraws even if the equip was refused because a run is active, which takes the window
        // out of the waiting state.
        DisplayInStoreWindow(displayedItem);
    } else if (equipmentInEquipmentSlots[slot]) {
        DisplayInStoreWindow(equipmentInEquipmentSlots[slot]);
    }
}

void StoreManager::PressSkinSlotButton() {
    // While a slot is being picked, showing the skin would replace displayedItem and cancel the
    // equip, so the tap is ignored.
    if (isEquipping || !skinEquipped) return;
    DisplayInStoreWindow(skinEquipped);
}

// --- buying and wearing ----------------------------------------------------------------------------------

void StoreManager::PurchaseDisplayedItem() {
    if (!displayedItem) return;
    PlayerData* record = PlayerData::ActiveData();
    // A cost equal to the stars held is allowed and leaves 0. Without an active record there is
    // nothing to pay from, so nothing is bought.
    if (!record || record->starsEarned < displayedItem->starCost) return;
    saveOnDisable = true;
    if (!purchaseSoundEffect.empty()) platform::audio::Audio().PlayOneShot(purchaseSoundEffect);
    record->starsEarned -= displayedItem->starCost;
    // The id is recorded before SaveAndUpdate so that the same call both saves the purchase and
    // redraws the item with its new status.
    record->AddNewStoreItem(displayedItem->uniqueId);
    platform::LogInfoF("Store: bought \"{}\" for {} stars; {} left", displayedItem->uniqueId, displayedItem->starCost,
                       record->starsEarned);
    SaveAndUpdate();
}

void StoreManager::EquipDisplayedItem(int slot) {
    if (RunIsActive()) return;
    if (auto e = std::dynamic_pointer_cast<Equipment>(displayedItem)) EquipEquipment(slot, std::move(e));
}

// Accepts null, which empties the slot and hides its picture; Start relies on this for ids without
// an asset. Whatever the slot held before is replaced.
void StoreManager::EquipEquipment(int slot, std::shared_ptr<Equipment> e) {
    if (slot < 0 || slot >= numEquipSlots) return;
    equipmentInEquipmentSlots[slot] = e;
    if (auto* image = equipmentSlots[slot].get()) {
        image->sprite = e ? e->sprite : nullptr;
        image->gameObject()->SetActive(e != nullptr);
    }
    SaveAndUpdate();
}

void StoreManager::EquipPlayerSkin(std::shared_ptr<PlayerSkin> skin) {
    skinEquipped = std::move(skin);
    if (auto* image = skinSlot.get())
        image->sprite = skinEquipped ? skinEquipped->Sprite(PlayerSkin::SkinDirection::LeftNeutral) : nullptr;
    SaveAndUpdate();
}

void StoreManager::UnequipDisplayedItem() {
    if (RunIsActive() || !displayedItem) return;
    if (std::dynamic_pointer_cast<Equipment>(displayedItem)) {
        // The search goes on after a match, so every slot holding this id is emptied. Ids are
        // compared rather than pointers, as the shelf and the slot may hold separately loaded
        // objects for one item.
        for (int i = 0; i < numEquipSlots; ++i) {
            if (!equipmentInEquipmentSlots[i] || equipmentInEquipmentSlots[i]->uniqueId != displayedItem->uniqueId) continue;
            equipmentInEquipmentSlots[i] = nullptr;
            if (auto* image = equipmentSlots[i].get()) {
                image->sprite = nullptr;
                image->gameObject()->SetActive(false);
            }
        }
    } else {
        // The skin slot is not left bare: taking a skin off means wearing the default one.
        EquipPlayerSkin(defaultSkin);
        return;  // which saved and updated
    }
    SaveAndUpdate();
}

void StoreManager::SaveAndUpdate() {
    // Must come before the redraws: a skin's status compares its id with the record's
    // skinEquipped, so drawing first would show the previous one as worn.
    SaveData();
    if (PlayerData* record = PlayerData::ActiveData()) SetText(starsEarnedText, StarAmount(record->starsEarned, true));
    UpdateAllButtons();
    // Shows the same item again so that its button text follows the new status, such as from
    // "Purchase!" to "Equip" after buying.
    if (displayedItem) DisplayInStoreWindow(displayedItem);
}

void StoreManager::SaveData() {
    PlayerData* record = PlayerData::ActiveData();
    if (!record || isInitializing) return;
    record->skinEquipped = skinEquipped ? skinEquipped->uniqueId : std::string(PlayerSkin::DefaultSkin);
    record->equipmentIdsEquipped.clear();
    // Empty slots leave no gap in the saved list: A, empty, B is stored as A, B, and the next
    // Start puts B in the second slot.
    for (const auto& e : equipmentInEquipmentSlots)
        if (e) record->equipmentIdsEquipped.push_back(e->uniqueId);
    progress::SaveSystem::SavePlayerData(*record);
}

// --- the store window ------------------------------------------------------------------------------------

void StoreManager::StoreEnabled() { saveOnDisable = false; }

void StoreManager::StoreDisabled() {
    // Purchases are saved as they happen, but the upload waits for the window to close, so several
    // in one visit cause one upload. Changing only what is worn does not set the flag.
    if (saveOnDisable) online::AccountSetup::Current().PushDataToServer(false);
}

}  // namespace wexo::store
