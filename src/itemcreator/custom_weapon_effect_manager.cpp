/*
 * Runs the effects tab, the effect editor window and the list of saved effects. Opening a weapon
 * builds one slot per effect, and SaveEffectsToCurrentWeapon writes the slots back to it. A slot
 * opens the editor or the list with a callback, which is how the saved or chosen effect returns to
 * it. The effect being edited is static, so one effect is open at a time. Rows and slots hold
 * effects as shared pointers, so an edit shows in each of them after a refresh.
 */
#include "itemcreator/custom_weapon_effect_manager.h"

#include <algorithm>

#include "combat/weapon.h"
#include "crafting/craft_manager.h"
#include "itemcreator/custom_weapon.h"
#include "itemcreator/custom_weapon_effect_slot.h"
#include "itemcreator/item_creator_atelier_manager.h"
#include "itemcreator/item_creator_compendium_slot.h"
#include "itemcreator/item_creator_manager.h"
#include "itemcreator/ui_children.h"
#include "itemcreator/weapon_references.h"
#include "platform/core/game_object.h"
#include "platform/core/singleton.h"
#include "platform/core/templates.h"
#include "platform/services/log.h"
#include "platform/ui/label.h"
#include "progress/player_data.h"

namespace wexo::itemcreator {

using combat::WeaponEffect;
using EffectPtr = std::shared_ptr<WeaponEffect>;

CustomWeaponEffectManager* CustomWeaponEffectManager::instance = nullptr;
std::shared_ptr<WeaponEffect> CustomWeaponEffectManager::currentEditingCustomWeaponEffect;
platform::Multicast<EffectPtr> CustomWeaponEffectManager::weaponEffectEditorCallback;
platform::Multicast<EffectPtr> CustomWeaponEffectManager::weaponEffectListCallback;

void CustomWeaponEffectManager::Awake() {
    // The item creator's managers take the place over from an earlier one.
    instance = this;
}

void CustomWeaponEffectManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    currentEditingCustomWeaponEffect.reset();
    weaponEffectEditorCallback.Clear();
    weaponEffectListCallback.Clear();
}

void CustomWeaponEffectManager::Start() {
    if (compendiumSlot)
        compendiumSlot->onItemUpdate.Subscribe([](crafting::CraftItemPtr item) {
            // Looked up at each update, not captured, so the picked item goes to whichever effect
            // is open then. With no effect open, or no item, nothing changes.
            auto& effect = currentEditingCustomWeaponEffect;
            if (effect && item) effect->spawnWeapon = combat::Weapon::LoadFromResources(*item);
        });
    GenerateWeaponEffectList();
}

void CustomWeaponEffectManager::InitWithCurrentCustomWeapon() {
    // Forgets the slot pointers before their objects are removed, so NameRows never reaches a
    // removed slot. Naming here, ahead of the early return, shows the empty text even when there
    // is no weapon.
    currentItemWeaponEffects_.clear();
    RemoveAllChildren(weaponEffectTabListParent);
    NameRows();
    auto cw = ItemCreatorManager::currentCustomWeapon;
    if (!cw || !cw->weapon) return;
    for (const auto& e : cw->weapon->weaponEffects) AddNewWeaponEffect(e);
}

void CustomWeaponEffectManager::SaveEffectsToCurrentWeapon() {
    auto cw = ItemCreatorManager::currentCustomWeapon;
    if (!cw || !cw->weapon) return;
    std::vector<EffectPtr> effects;
    // Empty slots are left out and the rest keep their order: slots holding A, nothing and B store
    // A and B. The weapon's former list is replaced whole, so removed slots drop their effects
    // here.
    for (auto* slot : currentItemWeaponEffects_)
        if (slot && slot->weaponEffect) effects.push_back(slot->weaponEffect);
    cw->weapon->weaponEffects = std::move(effects);
}

EffectPtr CustomWeaponEffectManager::CreateNewEffect() {
    auto authored = WeaponEffect::LoadFromResources(weaponEffectTemplate);
    if (!authored) platform::LogErrorF("{} is missing; the new effect starts from the defaults", weaponEffectTemplate);
    // Works on a copy, so editing the new effect leaves the loaded template as it was. The new
    // GUID must come before the name, which is taken from it.
    auto effect = authored ? std::make_shared<WeaponEffect>(*authored) : std::make_shared<WeaponEffect>();
    effect->InitWithNewGUID();
    effect->name = effect->GUID;
    return effect;
}

void CustomWeaponEffectManager::AddNewEmptyWeaponEffect() { AddNewWeaponEffect(nullptr); }

// A null effect is allowed and gives an empty slot. Null comes back when no object was made or it
// carries no slot component, and then nothing is recorded.
CustomWeaponEffectSlot* CustomWeaponEffectManager::AddNewWeaponEffect(EffectPtr weaponEffect) {
    platform::GameObject* go = platform::Instantiate(itemWeaponEffectTemplate, weaponEffectTabListParent);
    auto* slot = go ? go->GetComponentInChildren<CustomWeaponEffectSlot>(true) : nullptr;
    if (!slot) return nullptr;
    slot->SetWeaponEffect(std::move(weaponEffect));
    // The object goes to child index 2 while the pointer goes to the end of the vector, so names
    // and saved order follow the order of adding, not the order under the parent.
    go->SetSiblingIndex(2);
    currentItemWeaponEffects_.push_back(slot);
    NameRows();
    return slot;
}

void CustomWeaponEffectManager::RemoveWeaponEffect(CustomWeaponEffectSlot* slot) {
    // Slots not in the vector, null included, are ignored. The pointer is erased first, then the
    // names close up: removing the first of three turns EffectSlot_1 and EffectSlot_2 into
    // EffectSlot_0 and EffectSlot_1.
    auto it = std::find(currentItemWeaponEffects_.begin(), currentItemWeaponEffects_.end(), slot);
    if (it == currentItemWeaponEffects_.end()) return;
    currentItemWeaponEffects_.erase(it);
    RemoveObject(slot->gameObject());
    NameRows();
}

// Found by their place in the weapon's effect list: "EffectSlot_0", ...; the saved effects "EffectListRow_0", ...
void CustomWeaponEffectManager::NameRows() {
    if (weaponEffectTabEmptyText) weaponEffectTabEmptyText->SetActive(currentItemWeaponEffects_.empty());
    for (size_t i = 0; i < currentItemWeaponEffects_.size(); ++i)
        currentItemWeaponEffects_[i]->gameObject()->name = "EffectSlot_" + std::to_string(i);
    for (size_t i = 0; i < weaponEffectListItems_.size(); ++i)
        weaponEffectListItems_[i]->gameObject()->name = "EffectListRow_" + std::to_string(i);
}

void CustomWeaponEffectManager::RefreshAllCurrentWeaponEffects() {
    for (auto* slot : currentItemWeaponEffects_)
        if (slot) slot->Refresh();
}

void CustomWeaponEffectManager::OpenWindowAndEditEffect(EffectPtr effectToEdit, EffectCallback callback) {
    // Callbacks stay subscribed after a save or cancel. Without this, saving the present effect
    // would also put it into the slot that opened the editor before.
    weaponEffectEditorCallback.Clear();
    if (callback) weaponEffectEditorCallback.Subscribe(std::move(callback));
    // A given effect is edited in place, not copied; null asks for a new one, which the opener
    // receives only on saving.
    EffectPtr e = effectToEdit ? std::move(effectToEdit) : CreateNewEffect();
    // Set before the compendium slot is updated, because the handler from Start writes to
    // whichever effect is current.
    currentEditingCustomWeaponEffect = e;
    if (compendiumSlot) {
        auto* cm = crafting::CraftManager::instance;
        compendiumSlot->UpdateItem(cm && e->spawnWeapon ? cm->GetCraftItem(e->spawnWeapon->name) : nullptr);
    }
    ChangeEffectType(e->effectType);
    if (weaponEffectEditorWindow) {
        // Shown anew, so its fields fill themselves from this effect.
        weaponEffectEditorWindow->SetActive(false);
        weaponEffectEditorWindow->SetActive(true);
    }
}

void CustomWeaponEffectManager::SaveEditorWindowAndReturnWeaponEffect() {
    // The local pointer keeps the effect alive through the reset below. With nothing open the call
    // ends here, so a second save does nothing.
    EffectPtr effect = currentEditingCustomWeaponEffect;
    if (!effect) return;
    if (auto* record = progress::PlayerData::ActiveData()) record->SaveCustomWeaponEffect(effect, true);
    bool listed = std::any_of(weaponEffectListItems_.begin(), weaponEffectListItems_.end(),
                              [&](CustomWeaponEffectListItem* row) { return row && row->weaponEffect == effect; });
    if (!listed) AddListRow(effect);
    RefreshListRows();
    RefreshAllCurrentWeaponEffects();
    weaponEffectEditorCallback.Invoke(effect);
    currentEditingCustomWeaponEffect.reset();
    if (weaponEffectEditorWindow) weaponEffectEditorWindow->SetActive(false);
}

// No callback runs, so a slot that was empty when it opened the editor stays empty.
void CustomWeaponEffectManager::CancelEditorWindowWithoutSaving() {
    currentEditingCustomWeaponEffect.reset();
    if (weaponEffectEditorWindow) weaponEffectEditorWindow->SetActive(false);
}

void CustomWeaponEffectManager::ChangeEffectType(combat::EffectType type) {
    // Hiding all three first means each case names only what it needs: Generated shows the time
    // and the speed, OnDeath nothing. Only visibility changes; the type is not written to the
    // effect.
    for (auto* field : {timeUntilEffectField, generationSpeedField, onlyActivateOnceField})
        if (field) field->SetActive(false);
    auto show = [](platform::GameObject* field) {
        if (field) field->SetActive(true);
    };
    switch (type) {
    case combat::EffectType::Timed: show(timeUntilEffectField); break;
    case combat::EffectType::Generated:
        show(timeUntilEffectField);
        show(generationSpeedField);
        break;
    case combat::EffectType::OnHit: show(onlyActivateOnceField); break;
    case combat::EffectType::OnDeath: break;
    }
}

CustomWeaponEffectListItem* CustomWeaponEffectManager::AddListRow(EffectPtr effect) {
    platform::GameObject* go = platform::Instantiate(weaponEffectListTemplate, weaponEffectListParent);
    auto* row = go ? go->GetComponentInChildren<CustomWeaponEffectListItem>(true) : nullptr;
    if (!row) return nullptr;
    row->Initialize(std::move(effect));
    row->Refresh();
    weaponEffectListItems_.push_back(row);
    if (weaponEffectListEmptyText) weaponEffectListEmptyText->SetActive(false);
    NameRows();
    return row;
}

void CustomWeaponEffectManager::RefreshListRows() {
    for (auto* row : weaponEffectListItems_)
        if (row) row->Refresh();
    if (weaponEffectListEmptyText) weaponEffectListEmptyText->SetActive(weaponEffectListItems_.empty());
}

void CustomWeaponEffectManager::GenerateWeaponEffectList() {
    auto* record = progress::PlayerData::ActiveData();
    if (!record) return;
    RemoveAllChildren(weaponEffectListParent);
    weaponEffectListItems_.clear();
    for (const auto& [guid, effect] : record->customWeaponEffects)
        if (effect) AddListRow(effect);
    RefreshListRows();
}

void CustomWeaponEffectManager::OpenWeaponEffectListAndSubscribe(EffectCallback callback) {
    weaponEffectListCallback.Clear();
    if (callback) weaponEffectListCallback.Subscribe(std::move(callback));
    RefreshListRows();
    if (weaponEffectListWindow) weaponEffectListWindow->SetActive(true);
}

void CustomWeaponEffectManager::CloseWeaponEffectListAndReturnResult(EffectPtr selectedWeaponEffect) {
    // The callbacks run before they are cleared, so each opening yields at most one result; null
    // closes the window without calling them.
    if (selectedWeaponEffect) weaponEffectListCallback.Invoke(selectedWeaponEffect);
    weaponEffectListCallback.Clear();
    if (weaponEffectListWindow) weaponEffectListWindow->SetActive(false);
}

void CustomWeaponEffectManager::CloseWeaponEffectListWithoutResult() { CloseWeaponEffectListAndReturnResult(nullptr); }

// Only remembers the row and asks; ConfirmDeleteWeaponEffect does the deleting, and does nothing
// while no row is remembered.
void CustomWeaponEffectManager::OpenWeaponEffectDeleteWindow(CustomWeaponEffectListItem* weaponEffectToDelete) {
    if (!weaponEffectToDelete || !weaponEffectToDelete->weaponEffect) return;
    rowToDelete_ = weaponEffectToDelete;
    if (weaponEffectDeleteWindowText)
        weaponEffectDeleteWindowText->SetText("Are you sure you would like to permanently delete " +
                                              weaponEffectToDelete->weaponEffect->effectName + "?");
    if (weaponEffectDeleteWindow) weaponEffectDeleteWindow->SetActive(true);
}

void CustomWeaponEffectManager::CancelDeleteWeaponEffect() {
    rowToDelete_ = nullptr;
    if (weaponEffectDeleteWindow) weaponEffectDeleteWindow->SetActive(false);
}

void CustomWeaponEffectManager::ConfirmDeleteWeaponEffect() {
    CustomWeaponEffectListItem* row = rowToDelete_;
    if (!row) return;
    // Leaves the vector before its object is removed, so later renaming and refreshing cannot
    // touch it.
    std::erase(weaponEffectListItems_, row);
    NameRows();
    if (auto* record = progress::PlayerData::ActiveData()) {
        // The row still holds the effect, so this must come before RemoveObject. The slots are
        // then rebuilt from the weapon's list.
        if (row->weaponEffect) DeleteCustomWeaponEffectEverywhere(*record, *row->weaponEffect);
        InitWithCurrentCustomWeapon();
        RemoveObject(row->gameObject());
    }
    rowToDelete_ = nullptr;
    if (weaponEffectDeleteWindow) weaponEffectDeleteWindow->SetActive(false);
    RefreshListRows();
    if (auto* atelier = ItemCreatorAtelierManager::instance) atelier->ValidateAllWeaponReferences();
}

// The next OpenWindowAndEditEffect drops listeners added here, so they must be added after the
// editor opens.
platform::Multicast<EffectPtr>::Token CustomWeaponEffectManager::AddWeaponEffectEditorListener(EffectCallback c) {
    return weaponEffectEditorCallback.Subscribe(std::move(c));
}
void CustomWeaponEffectManager::RemoveWeaponEffectEditorListener(platform::Multicast<EffectPtr>::Token t) {
    weaponEffectEditorCallback.Unsubscribe(t);
}
platform::Multicast<EffectPtr>::Token CustomWeaponEffectManager::AddWeaponEffectListListener(EffectCallback c) {
    return weaponEffectListCallback.Subscribe(std::move(c));
}
void CustomWeaponEffectManager::RemoveWeaponEffectListListener(platform::Multicast<EffectPtr>::Token t) {
    weaponEffectListCallback.Unsubscribe(t);
}

}  // namespace wexo::itemcreator
