#pragma once
// Where a dragged unit lands, decided by the names of the interface objects under the pointer: the
// compendium button, a half of the craft board, or an equip slot.
#include <functional>
#include <string>
#include <vector>

namespace wexo::platform::ui {
struct PointerEventData;
}

namespace wexo::crafting {

class InventoryItemManager;

class CraftDropManager {
public:
    enum class DropLocation { None = 0, CraftBoard = 1, EquipArea = 2, CompendiumLookup = 3 };

    // Delivers one unit of the bubble to whatever is under the pointer now.
    static DropLocation DropItemIntoSlot(platform::ui::PointerEventData& eventData, InventoryItemManager* itemManager);
    // Whether a picture dragged out of a slot was released outside its own area.
    static bool RemoveItemFromSlot(platform::ui::PointerEventData& eventData, DropLocation itemSlotLocation);

    // The same decisions for a given list of names under the pointer (topmost first).
    static DropLocation DropItemAt(const std::vector<std::string>& hitNames, InventoryItemManager* itemManager);
    static bool RemoveItemAt(const std::vector<std::string>& hitNames, DropLocation itemSlotLocation);
    // The slots of an area by their routing names: "CraftAreaLeft" / "CraftAreaRight" on the board,
    // "EquipItemSlot_" + number in the equip area.
    static bool IsSlotName(const std::string& name, DropLocation area);
    // The first of the hit names that is a slot of the area, or "".
    static std::string SlotNameAt(const std::vector<std::string>& hitNames, DropLocation area);
    // The names of every interface object under the current pointer position, topmost first.
    static std::vector<std::string> NamesUnderPointer();

    // Opens the compendium page of an item (itemId, hideInfo); the compendium page installs it when it
    // is created. Unset (a scene without the page), a drop on the compendium button only logs.
    static std::function<void(const std::string& itemId, bool)> openCompendiumLookup;
    // Where the names under the pointer come from; tests put a fixed list here. Unset: the ray-cast.
    static std::function<std::vector<std::string>()> hitNamesSource;
};

const char* DropLocationName(CraftDropManager::DropLocation location);

}  // namespace wexo::crafting
