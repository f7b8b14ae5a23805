/*
 * Turns the edited weapon's member list into a column of slot fields and back.
 * InitWithCurrentCustomWeapon builds the fields, the player adds and removes them, and
 * SaveMultiweaponsToCurrentWeapon rebuilds the list from their slots. The order of fields_ is the
 * order of the members.
 */
#include "itemcreator/custom_item_multiweapon_manager.h"

#include <algorithm>

#include "combat/weapon.h"
#include "crafting/craft_manager.h"
#include "itemcreator/custom_weapon.h"
#include "itemcreator/item_creator_compendium_slot.h"
#include "itemcreator/item_creator_manager.h"
#include "itemcreator/ui_children.h"
#include "platform/core/game_object.h"
#include "platform/core/templates.h"

namespace wexo::itemcreator {

CustomItemMultiweaponManager* CustomItemMultiweaponManager::instance = nullptr;

void CustomItemMultiweaponField::DeleteMultiweaponField() {
    if (auto* m = CustomItemMultiweaponManager::instance) m->DeleteMultiweaponField(this);
}

void CustomItemMultiweaponManager::Awake() { instance = this; }
// The test keeps an old manager from unregistering a newer one that has already taken its place.
void CustomItemMultiweaponManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CustomItemMultiweaponManager::InitWithCurrentCustomWeapon() {
    RemoveAllChildren(multiweaponLayoutGroupParent);
    fields_.clear();
    // Run before the early return, so the empty-list text is right even when no weapon is open.
    RenameFields();
    auto cw = ItemCreatorManager::currentCustomWeapon;
    if (!cw || !cw->weapon) return;
    auto* cm = crafting::CraftManager::instance;
    for (const auto& member : cw->weapon->multiweapons) {
        auto* field = CreateNewMultiweaponField();
        // A null or unknown member still gets a field, just without an item.
        if (field && field->slot) field->slot->UpdateItem(cm && member ? cm->GetCraftItem(member->name) : nullptr);
    }
}

void CustomItemMultiweaponManager::SaveMultiweaponsToCurrentWeapon() {
    auto cw = ItemCreatorManager::currentCustomWeapon;
    if (!cw || !cw->weapon) return;
    // The list is rebuilt from the fields alone, so they must have been initialised for this
    // weapon first.
    cw->weapon->multiweapons.clear();
    for (auto* field : fields_)
        if (field && field->slot && field->slot->craftItem)
            if (auto w = combat::Weapon::LoadFromResources(*field->slot->craftItem)) cw->weapon->multiweapons.push_back(std::move(w));
}

CustomItemMultiweaponField* CustomItemMultiweaponManager::CreateNewMultiweaponField() {
    platform::GameObject* go = platform::Instantiate(multiweaponFieldTemplate, multiweaponLayoutGroupParent);
    auto* field = go ? go->GetComponentInChildren<CustomItemMultiweaponField>(true) : nullptr;
    if (!field) return nullptr;
    fields_.push_back(field);
    go->SetSiblingIndex(static_cast<int>(fields_.size()));
    RenameFields();
    return field;
}

void CustomItemMultiweaponManager::DeleteMultiweaponField(CustomItemMultiweaponField* field) {
    auto it = std::find(fields_.begin(), fields_.end(), field);
    if (it == fields_.end()) return;
    // Erased before the object is removed, so RenameFields no longer touches it.
    fields_.erase(it);
    RemoveObject(field->gameObject());
    RenameFields();
}

// Scenario scripts and players find the members by their place: "MemberField_0", "MemberField_1", ...
void CustomItemMultiweaponManager::RenameFields() {
    if (emptyListText) emptyListText->SetActive(fields_.empty());
    // Numbers close up after a removal: without "MemberField_1", the former "MemberField_2" takes
    // that name.
    for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->gameObject()->name = "MemberField_" + std::to_string(i);
}

}  // namespace wexo::itemcreator
