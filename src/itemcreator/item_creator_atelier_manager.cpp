/*
 * Lists the custom weapons of the active player record and keeps one of them selected. A click on
 * a row hands its craft item to SelectItemToEdit, which looks the weapon up in the record by item
 * id and keeps a shared pointer in selected_; editing and deleting both act on that pointer.
 * Deleting removes the weapon from the record first, then repairs references to it, clears the
 * selection and rebuilds the lists, so nothing on screen still offers it.
 */
#include "itemcreator/item_creator_atelier_manager.h"

#include "compendium/compendium_list_item_manager.h"
#include "compendium/compendium_list_manager.h"
#include "itemcreator/custom_weapon.h"
#include "itemcreator/item_creator_manager.h"
#include "itemcreator/item_creator_ui_manager.h"
#include "itemcreator/ui_children.h"
#include "itemcreator/weapon_references.h"
#include "platform/core/game_object.h"
#include "platform/core/templates.h"
#include "platform/services/log.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "progress/player_data.h"

namespace wexo::itemcreator {

ItemCreatorAtelierManager* ItemCreatorAtelierManager::instance = nullptr;

void ItemCreatorAtelierManager::Awake() {
    instance = this;
    // The hook is static and can outlive this object, so it looks the atelier up through instance
    // on each call instead of capturing this.
    compendium::CompendiumListItemManager::selectItemToEdit = [](const crafting::CraftItemPtr& item) {
        if (auto* a = ItemCreatorAtelierManager::instance) a->SelectItemToEdit(item);
    };
}

void ItemCreatorAtelierManager::OnDestroy() {
    // If a newer atelier has already taken over instance, the hook belongs to it, and an older one
    // being destroyed must not clear either.
    if (instance != this) return;
    instance = nullptr;
    compendium::CompendiumListItemManager::selectItemToEdit = nullptr;
}

void ItemCreatorAtelierManager::Start() {
    ValidateAllWeaponReferences();
    ClearSelectedItem();
    started_ = true;
    RegenerateList();  // the check may have changed what there is to list
}

void ItemCreatorAtelierManager::OnEnable() {
    // Being enabled before Start has run builds no list; Start does that itself once the
    // references are checked. Later enablings refresh the rows from the record.
    if (started_) RegenerateList();
}

// Throws away the rows and builds them anew from the record. Entries without a weapon or craft
// item get no row and do not count in shown, so the empty text also appears when the record holds
// nothing but such entries, or when there is no record.
void ItemCreatorAtelierManager::RegenerateList() {
    auto* record = progress::PlayerData::ActiveData();
    if (record)
        for (const auto& [key, cw] : record->customWeapons) platform::LogInfo("found cw in data with id = " + key);
    RemoveAllChildren(listParentTransform);
    size_t shown = 0;
    if (record) {
        for (const auto& [key, cw] : record->customWeapons) {
            if (!cw || !cw->craftItem) continue;
            platform::GameObject* row = platform::Instantiate(listItemTemplate, listParentTransform);
            auto* entry = row ? row->GetComponentInChildren<compendium::CompendiumListItemManager>(true) : nullptr;
            if (!entry) continue;
            row->SetAsLastSibling();
            row->name = "ListItem" + cw->craftItem->itemId;
            entry->SetCraftItem(cw->craftItem);
            // Here the whole entry selects the weapon (its own small edit button would only repeat that).
            if (entry->editButton) entry->editButton->SetActive(false);
            if (auto* button = row->GetComponent<platform::ui::Button>()) {
                // Drops whatever handlers the instantiated row came with, so that a click on it
                // does nothing but select.
                button->onClick.Clear();
                // The handler needs its own shared copy: cw refers into the record's map, and that
                // entry may be erased before the row is clicked.
                crafting::CraftItemPtr item = cw->craftItem;
                button->onClick.Subscribe([item] {
                    if (auto* a = ItemCreatorAtelierManager::instance) a->SelectItemToEdit(item);
                });
            }
            ++shown;
        }
    }
    if (emptyListText) emptyListText->SetActive(shown == 0);
}

void ItemCreatorAtelierManager::SetSelectionButtons(bool usable) {
    for (auto* b : {editButton, exportButton, deleteButton})
        if (b) b->interactable = usable;
}

void ItemCreatorAtelierManager::ClearSelectedItem() {
    selected_.reset();
    SetSelectionButtons(false);
    if (auto* ui = ItemCreatorUIManager::instance) ui->UpdateAtelierSelectedItem(nullptr);
}

// The row's item serves just for its id; the weapon itself comes from the record, so a row that is
// out of date cannot select a weapon the record no longer holds under that id.
void ItemCreatorAtelierManager::SelectItemToEdit(const crafting::CraftItemPtr& item) {
    auto* record = progress::PlayerData::ActiveData();
    if (!item || !record) return;
    auto it = record->customWeapons.find(item->itemId);
    if (it != record->customWeapons.end() && it->second) {
        selected_ = it->second;
        SetSelectionButtons(true);
        if (auto* ui = ItemCreatorUIManager::instance) ui->UpdateAtelierSelectedItem(selected_.get());
        return;
    }
    // A row left over from a weapon that is gone: drop the stale live entry and select nothing.
    for (auto e = record->customWeapons.begin(); e != record->customWeapons.end(); ++e) {
        const auto& cw = e->second;
        // Matches a weapon by its GUID or its weapon's name when the key did not fit. For example,
        // a row with item id "A" whose weapon is filed under "B" with GUID "A" fails the lookup
        // above, is found here, and loses its entry "B".
        if (cw && (cw->GUID == item->itemId || (cw->weapon && cw->weapon->name == item->itemId))) {
            platform::LogWarningF("A listed weapon {} was filed under another key; removed from the live list", item->itemId);
            record->customWeapons.erase(e);
            // The loop has to end here, since erase has invalidated both e and the reference cw.
            break;
        }
    }
    ClearSelectedItem();
}

void ItemCreatorAtelierManager::EditSelectedItem() {
    if (!selected_) return;
    // Passes the record's own object, not a copy, so the editor and the record share one weapon.
    if (auto* shell = ItemCreatorManager::instance) shell->EditCustomWeapon(selected_);
}

void ItemCreatorAtelierManager::AskToDeleteSelectedItem() {
    if (!selected_) return;
    // Without a confirmation window there is nobody to ask, so the deletion happens at once.
    if (!deleteConfirmWindow) {
        DeleteSelectedItem();
        return;
    }
    if (deleteConfirmText)
        deleteConfirmText->SetText("Delete " + selected_->Name +
                                   " for good? Recipes, multiweapons and effects of your other weapons that use it will "
                                   "be repaired.");
    deleteConfirmWindow->SetActive(true);
}

void ItemCreatorAtelierManager::ConfirmDeleteSelectedItem() {
    if (deleteConfirmWindow) deleteConfirmWindow->SetActive(false);
    DeleteSelectedItem();
}

// selected_ keeps the weapon alive while the record lets go of it, which is why it is cleared
// after the deletion and not before. References are repaired once the weapon is gone from the
// record, and the lists are rebuilt last so that they show the result.
void ItemCreatorAtelierManager::DeleteSelectedItem() {
    auto* record = progress::PlayerData::ActiveData();
    if (!selected_ || !record) return;
    record->DeleteCustomWeapon(*selected_);
    ValidateAllWeaponReferences();
    ClearSelectedItem();
    RegenerateList();
    if (auto* lists = compendium::CompendiumListManager::instance) lists->RegenerateCustomItemList();
}

void ItemCreatorAtelierManager::ValidateAllWeaponReferences() {
    // The namespace qualifier is needed: inside the class the bare name would find this member,
    // which takes no record.
    if (auto* record = progress::PlayerData::ActiveData()) itemcreator::ValidateAllWeaponReferences(*record);
}

}  // namespace wexo::itemcreator
