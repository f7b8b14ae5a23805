/*
 * Turns the list of object names under the pointer into a decision and carries it out.
 * DropItemIntoSlot and RemoveItemFromSlot fetch that list and pass it to DropItemAt and
 * RemoveItemAt, which work on names alone. Routing therefore depends on exact object names in the
 * scene: renaming one there without changing it here breaks the drop. For a picture dragged out of
 * a slot, CraftDragObject asks about removal first and delivers the unit only if it left its area.
 */
#include "crafting/craft_drop_manager.h"

#include <algorithm>

#include "crafting/craft_board.h"
#include "crafting/equip_area.h"
#include "crafting/inventory_item_manager.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/services/log.h"
#include "platform/ui/event_system.h"

namespace wexo::crafting {

using namespace wexo::platform;

std::function<void(const std::string&, bool)> CraftDropManager::openCompendiumLookup;
std::function<std::vector<std::string>()> CraftDropManager::hitNamesSource;

namespace {
bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
// Matches part of a name, unlike Has, which needs the whole name.
bool HasContaining(const std::vector<std::string>& names, const std::string& part) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return n.find(part) != std::string::npos; });
}
}  // namespace

const char* DropLocationName(CraftDropManager::DropLocation location) {
    switch (location) {
        case CraftDropManager::DropLocation::None: return "None";
        case CraftDropManager::DropLocation::CraftBoard: return "CraftBoard";
        case CraftDropManager::DropLocation::EquipArea: return "EquipArea";
        case CraftDropManager::DropLocation::CompendiumLookup: return "CompendiumLookup";
    }
    return "?";
}

std::vector<std::string> CraftDropManager::NamesUnderPointer() {
    // The event handed in may be stale (a drag that ended over another object): ask again where the
    // pointer is now.
    if (hitNamesSource) return hitNamesSource();
    std::vector<std::string> names;
    // The order of the hits is kept, because SlotNameAt returns the first match.
    for (const auto& hit : ui::RaycastAll(Input::pointerPosition()))
        if (hit.gameObject) names.push_back(hit.gameObject->name);
    return names;
}

CraftDropManager::DropLocation CraftDropManager::DropItemIntoSlot(ui::PointerEventData&, InventoryItemManager* itemManager) {
    return DropItemAt(NamesUnderPointer(), itemManager);
}

bool CraftDropManager::RemoveItemFromSlot(ui::PointerEventData&, DropLocation itemSlotLocation) {
    return RemoveItemAt(NamesUnderPointer(), itemSlotLocation);
}

// The tests run in a fixed order and the first area that matches decides, even if it then refuses
// the unit. The order of the names does not matter, only whether they are present: CraftAreaLeft
// without CraftBoard in the list leads to None.
CraftDropManager::DropLocation CraftDropManager::DropItemAt(const std::vector<std::string>& hitNames,
                                                            InventoryItemManager* itemManager) {
    if (!itemManager) return DropLocation::None;
    if (Has(hitNames, "CompendiumButton")) {
        if (openCompendiumLookup)
            openCompendiumLookup(itemManager->itemId(), false);
        else
            LogInfo("Compendium lookup of " + itemManager->itemId() + ": no compendium page in this scene");
        // Reported as a lookup even when no page is installed. The unit is not placed anywhere on
        // this path.
        return DropLocation::CompendiumLookup;
    }
    if (Has(hitNames, "CraftBoard")) {
        // Over the board but over neither half, Side::None lets the board choose.
        CraftBoard::Side side = Has(hitNames, "CraftAreaLeft")    ? CraftBoard::Side::Left
                                : Has(hitNames, "CraftAreaRight") ? CraftBoard::Side::Right
                                                                  : CraftBoard::Side::None;
        bool placed = CraftBoard::instance && CraftBoard::instance->AddItemToBoard(itemManager, side);
        return placed ? DropLocation::CraftBoard : DropLocation::None;
    }
    // The partial match only tells that some equip slot was hit; the loop then needs the full
    // name, so EquipItemSlot_10 is never taken for slot 1. If EquipItem refuses, the loop goes on
    // to any higher slot that was also hit.
    if (HasContaining(hitNames, "EquipItemSlot")) {
        for (int slot = 0; slot < EquipArea::kSlots; ++slot)
            if (Has(hitNames, "EquipItemSlot_" + std::to_string(slot)) && EquipArea::instance &&
                EquipArea::instance->EquipItem(itemManager, slot))
                return DropLocation::EquipArea;
        return DropLocation::None;
    }
    return DropLocation::None;
}

// These names have to agree with those DropItemAt tests. CraftDragObject also uses them to find
// its own slot among its parents.
bool CraftDropManager::IsSlotName(const std::string& name, DropLocation area) {
    switch (area) {
        case DropLocation::CraftBoard: return name == "CraftAreaLeft" || name == "CraftAreaRight";
        case DropLocation::EquipArea:
            for (int slot = 0; slot < EquipArea::kSlots; ++slot)
                if (name == "EquipItemSlot_" + std::to_string(slot)) return true;
            return false;
        default: return false;
    }
}

std::string CraftDropManager::SlotNameAt(const std::vector<std::string>& hitNames, DropLocation area) {
    for (const auto& n : hitNames)
        if (IsSlotName(n, area)) return n;
    return "";
}

// A unit leaves when its area's background name is absent from the hits, so letting go over empty
// space, with no hits at all, also takes it out. Moving from one board half to the other keeps
// CraftBoard in the list and gives false. Locations without slots never release anything.
bool CraftDropManager::RemoveItemAt(const std::vector<std::string>& hitNames, DropLocation itemSlotLocation) {
    switch (itemSlotLocation) {
        case DropLocation::EquipArea: return !Has(hitNames, "EquipBoard");
        case DropLocation::CraftBoard: return !Has(hitNames, "CraftBoard");
        default: return false;
    }
}

}  // namespace wexo::crafting
