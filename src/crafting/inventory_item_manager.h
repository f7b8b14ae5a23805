#pragma once
// One bubble of the inventory: an element with its amounts, a permanent item (locked until made) or one
// unit of a regular item. Slots elsewhere on the screen hold its units through InventoryChildItem.
#include <string>

#include "crafting/craft_item.h"
#include "platform/core/component.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class Animator;
class Image;
class Label;
}

namespace wexo::crafting {

class InventoryDragDrop;

class InventoryItemManager : public platform::Behaviour {
public:
    enum class CraftItemType { RegularItem = 0, Element = 1, PermaItem = 2 };

    CraftItemPtr item;
    CraftItemType itemType = CraftItemType::RegularItem;
    platform::ui::Animator* animator = nullptr;  // may be absent
    bool isInUse = false;
    int totalAmount = 0;
    int currentAmount = 0;
    platform::ui::Label* eleAmountText = nullptr;
    bool isUnlocked = false;
    platform::ui::Image* itemImage = nullptr;
    platform::ui::Label* itemText = nullptr;
    InventoryDragDrop* itemDragDropScript = nullptr;
    platform::ui::Image* greyOutImage = nullptr;

    // Shows an item and derives the type from its id (a permanent item starts locked and unavailable).
    void UpdateItem(CraftItemPtr updateItem);
    // One unit placed in (true) or taken out of (false) a slot.
    void SetIsItemUsed(bool useItem);
    // Uses up the unit a slot held: a regular bubble goes away, an element loses one owned unit.
    void Consume();
    void EnableItem();
    void DisableItem();
    // Unlocks and frees a locked permanent bubble; an unlocked one stays as it is (held or free).
    void UnlockPermaItem();
    void AddElementAmount(int amt);
    void StartPointerToCraftingBoard();
    void StopPointerToCraftingBoard();

    bool IsInUse() const { return isInUse; }
    int GetTotalAmount() const { return totalAmount; }
    int GetCurrentAmount() const { return currentAmount; }
    bool IsUnlocked() const { return isUnlocked; }
    CraftItemPtr GetCraftItem() const { return item; }
    const std::string& itemId() const;
    // Whether the bubble can be dragged now (the floating, ungreyed look).
    bool IsAvailable() const { return available_; }

    // A short pop that shows where a new unit arrived.
    void PlayArrival();

    void Update() override;

private:
    void RefreshAmount();
    bool available_ = true;
    float arrivalLeft_ = 0;
};

}  // namespace wexo::crafting
