#pragma once
// The draggable picture of a unit that sits in a craft board side or an equip slot. Released outside
// its own area it leaves the slot (onItemRemoved) and the unit is delivered to what is under the pointer.
#include <string>

#include "crafting/craft_drop_manager.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/multicast.h"
#include "platform/core/ref.h"
#include "platform/ui/event_system.h"

namespace wexo::platform {
class GameObject;
}

namespace wexo::crafting {

class InventoryChildItem;

class CraftDragObject : public platform::Behaviour,
                        public platform::ui::IBeginDragHandler,
                        public platform::ui::IDragHandler,
                        public platform::ui::IEndDragHandler {
public:
    platform::Vec2 originalPos;
    platform::Ref<platform::GameObject> originalParent;
    InventoryChildItem* inventoryItem = nullptr;
    CraftDropManager::DropLocation itemSlotLocation = CraftDropManager::DropLocation::CraftBoard;
    platform::Multicast<> onItemRemoved;

    void Start() override;
    void OnDisable() override;
    void OnBeginDrag(platform::ui::PointerEventData& eventData) override;
    void OnDrag(platform::ui::PointerEventData& eventData) override;
    void OnEndDrag(platform::ui::PointerEventData& eventData) override;

    bool isDragging() const { return dragging_; }

private:
    void PutBack();
    // The name of the board half or equip slot this picture belongs to.
    std::string OwnSlotName() const;
    bool dragging_ = false;
    int originalSibling_ = 0;
};

}  // namespace wexo::crafting
