#pragma once
// The three weapon slots of the craft scene and the fight button that takes them into the next level.
#include <array>
#include <functional>
#include <string>

#include "crafting/game_configs.h"
#include "platform/core/component.h"

namespace wexo::platform::ui {
class Image;
class Label;
}

namespace wexo::crafting {

class CraftDragObject;
class InventoryChildItem;
class InventoryItemManager;

class EquipArea : public platform::Behaviour {
public:
    static constexpr int kSlots = GameConfigs::MaxWeapons;
    static constexpr const char* kEmptyIcon = "ItemIcons/None";
    static constexpr const char* kEmptyName = "Nothing";

    static EquipArea* instance;

    std::array<platform::ui::Image*, kSlots> equipItemImages{};
    std::array<platform::ui::Label*, kSlots> equipItemNames{};
    std::array<InventoryChildItem*, kSlots> currentWeaponItems{};
    std::array<CraftDragObject*, kSlots> craftDragObjects{};

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Puts one unit of the bubble into a slot; refused for items without a weapon definition.
    bool EquipItem(InventoryItemManager* newItem, int itemSlot);
    void RemoveItem(int itemSlot);
    // "" when the slot is empty (or the number names no slot).
    std::string GetEquipItemId(int itemSlot) const;
    int LoadedSlotCount() const;
    // The fight button: with three slots filled, counts their use, saves and goes to the fight.
    void StartFight();

    // The crafting tutorial's not-enough-weapons hint; the tutorial fills it in.
    static std::function<void()> onStartWithoutThreeItems;
    // Raised when the fight button is pressed with empty slots (the scene draws attention to them).
    std::function<void()> onMissingWeapons;

private:
    void ShowEmpty(int slot);
    std::array<uint64_t, kSlots> tokens_{};
    bool fightStarted_ = false;
};

}  // namespace wexo::crafting
