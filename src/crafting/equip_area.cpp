#include "crafting/equip_area.h"

#include "combat/weapon.h"
#include "crafting/craft_drag_object.h"
#include "crafting/craft_manager.h"
#include "crafting/inventory_child_item.h"
#include "crafting/inventory_item_manager.h"
#include "platform/assets/asset_store.h"
#include "platform/core/game_object.h"
#include "platform/core/singleton.h"
#include "platform/services/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "progress/player_data.h"
#include "progress/story_run.h"
#include "shell/scene_controller.h"

namespace wexo::crafting {

using namespace wexo::platform;

EquipArea* EquipArea::instance = nullptr;
std::function<void()> EquipArea::onStartWithoutThreeItems;

void EquipArea::Awake() {
    if (!platform::ClaimSingleton(instance, this)) return;
}

void EquipArea::Start() {
    for (int slot = 0; slot < kSlots; ++slot)
        if (!currentWeaponItems[slot] || !currentWeaponItems[slot]->IsLoaded()) ShowEmpty(slot);
}

void EquipArea::OnDestroy() {
    platform::ReleaseSingleton(instance, this);
}

void EquipArea::OnEnable() {
    for (int slot = 0; slot < kSlots; ++slot)
        if (auto* drag = craftDragObjects[slot])
            tokens_[slot] = drag->onItemRemoved.Subscribe([this, slot] { RemoveItem(slot); });
}

void EquipArea::OnDisable() {
    for (int slot = 0; slot < kSlots; ++slot)
        if (auto* drag = craftDragObjects[slot]; drag && drag->IsAlive()) drag->onItemRemoved.Unsubscribe(tokens_[slot]);
}

bool EquipArea::EquipItem(InventoryItemManager* newItem, int itemSlot) {
    if (!newItem || itemSlot < 0 || itemSlot >= kSlots || !currentWeaponItems[itemSlot]) return false;
    auto item = newItem->GetCraftItem();
    if (!item || !combat::Weapon::LoadFromResources(item->itemId)) {
        LogInfo("Equip: " + newItem->itemId() + " has no weapon definition");
        return false;
    }
    RemoveItem(itemSlot);
    currentWeaponItems[itemSlot]->LoadParentManager(newItem);
    if (auto* image = equipItemImages[itemSlot]) image->sprite = CraftItem::LoadSpriteFromResources(item->itemId);
    if (auto* name = equipItemNames[itemSlot]) name->SetText(item->fullName);
    auto itemIn = [this](int s) { return currentWeaponItems[s] ? currentWeaponItems[s]->GetCraftItem() : nullptr; };
    CraftManager::CallOnEquipItem(itemIn(0), itemIn(1), itemIn(2));
    return true;
}

void EquipArea::RemoveItem(int itemSlot) {
    if (itemSlot < 0 || itemSlot >= kSlots) return;
    if (auto* slot = currentWeaponItems[itemSlot]) slot->RemoveItem();
    ShowEmpty(itemSlot);
}

void EquipArea::ShowEmpty(int slot) {
    if (auto* image = equipItemImages[slot]) image->sprite = AssetStore::Get().LoadSprite(kEmptyIcon);
    if (auto* name = equipItemNames[slot]) name->SetText(kEmptyName);
}

std::string EquipArea::GetEquipItemId(int itemSlot) const {
    if (itemSlot < 0 || itemSlot >= kSlots || !currentWeaponItems[itemSlot]) return "";
    return currentWeaponItems[itemSlot]->GetItemId();
}

int EquipArea::LoadedSlotCount() const {
    int n = 0;
    for (auto* slot : currentWeaponItems)
        if (slot && slot->IsLoaded()) ++n;
    return n;
}

void EquipArea::StartFight() {
    if (LoadedSlotCount() < kSlots) {
        if (onStartWithoutThreeItems) onStartWithoutThreeItems();
        if (onMissingWeapons) onMissingWeapons();
        return;
    }
    // A second press while the screen fades out must not count the weapons twice; a press while a fade
    // is still running would count them without leaving.
    auto* controller = shell::SceneController::instance;
    if (fightStarted_ || (controller && controller->isFading)) return;
    fightStarted_ = true;
    if (auto* record = progress::PlayerData::ActiveData()) {
        // Count the weapons that go into this fight: the slots as they are now, not as last saved.
        for (int slot = 0; slot < kSlots; ++slot) record->currentWeaponIds[slot] = GetEquipItemId(slot);
        progress::UpdatePreLevelStats(*record);
    }
    if (CraftManager::instance) CraftManager::instance->Save();
    if (controller) controller->FadeAndLoadScene("FightScene");
}

}  // namespace wexo::crafting
