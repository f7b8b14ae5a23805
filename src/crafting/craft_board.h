#pragma once
// The craft board: two sides that each hold one unit, a craft button lit when the pair has a recipe,
// and a preview of the result once that recipe is known.
#include <optional>

#include "crafting/craft_item.h"
#include "crafting/craft_item_combo.h"
#include "platform/core/component.h"
#include "platform/core/multicast.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class Animator;
class Button;
class Image;
}

namespace wexo::crafting {

class CraftDragObject;
class InventoryChildItem;
class InventoryItemManager;

class CraftBoard : public platform::Behaviour {
public:
    enum class Side { Left = 0, Right = 1, None = 2 };

    static CraftBoard* instance;

    platform::ui::Image* imageLeft = nullptr;
    platform::ui::Image* imageRight = nullptr;
    platform::ui::Image* imageResult = nullptr;
    CraftDragObject* dragDropLeft = nullptr;
    CraftDragObject* dragDropRight = nullptr;
    InventoryChildItem* itemLeft = nullptr;
    InventoryChildItem* itemRight = nullptr;
    platform::ui::Button* craftButton = nullptr;
    platform::ui::Animator* craftButtonAnimator = nullptr;
    platform::GameObject* craftYourWeaponText = nullptr;
    bool isLocked = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Places one unit of the bubble; None lets the board choose the free side.
    bool AddItemToBoard(InventoryItemManager* newItem, Side side);
    void UpdateCraftingStatus();
    void CraftItemsOnBoard();
    void LockBoard() { isLocked = true; }

    // Whether the craft button is lit (the pair has a recipe).
    bool IsCraftReady() const { return craftReady_; }
    // Raised after every status refresh with whether the button is lit.
    platform::Multicast<bool> onStatusChanged;
    // Raised after a craft with the new item (the scene shows it arriving).
    platform::Multicast<CraftItemPtr> onCrafted;

    void RemoveLeft();
    void RemoveRight();
    void ClearBoard();

private:
    bool TryAddItemLeft(InventoryItemManager* newItem);
    bool TryAddItemRight(InventoryItemManager* newItem);
    bool TryAddItem(InventoryItemManager* newItem, InventoryChildItem* slot, InventoryChildItem* other,
                    platform::ui::Image* image, bool left);
    void SendInfoToOnAddToCraftBoard(CraftItemPtr item1, CraftItemPtr item2);
    void SendInfoToOnCombined(CraftItemPtr item1, CraftItemPtr item2, CraftItemPtr itemResult);
    void ToggleLeft(bool toggle);
    void ToggleRight(bool toggle);
    std::optional<CraftItemCombo> CurrentCombo() const;

    bool craftReady_ = false;
    uint64_t leftToken_ = 0, rightToken_ = 0;
};

}  // namespace wexo::crafting
