#pragma once
// A slot that holds one unit of an inventory bubble: a side of the craft board or an equip slot.
#include "crafting/craft_item.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wexo::crafting {

class InventoryItemManager;

class InventoryChildItem : public platform::Behaviour {
public:
    platform::Ref<InventoryItemManager> parent;
    bool isLoaded = false;

    // Takes one unit of the bubble (a unit the slot already held goes back first).
    void LoadParentManager(InventoryItemManager* newParent);
    // Gives the unit back to the inventory.
    void RemoveItem();
    // Uses the unit up (a craft).
    void ConsumeItem();

    CraftItemPtr GetCraftItem() const;
    InventoryItemManager* GetParent() const { return parent.get(); }
    bool IsLoaded() const { return isLoaded && parent; }
    // The id of the held item, "" when empty.
    std::string GetItemId() const;

private:
    void Clear();
};

}  // namespace wexo::crafting
