/*
 * Declares a draggable picture whose home is read once in Start and restored at the end of each
 * drag. The home is kept as anchored position, parent and sibling index together, so the picture
 * returns to its old place among its siblings as well.
 */
#pragma once
// A picture that can be dragged around and springs back to its place when let go; it delivers nothing.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/event_system.h"

namespace wexo::platform {
class GameObject;
}

namespace wexo::crafting {

class InventoryChildItem;

class InventoryItemChildDragDrop : public platform::Behaviour,
                                   public platform::ui::IBeginDragHandler,
                                   public platform::ui::IDragHandler,
                                   public platform::ui::IEndDragHandler,
                                   public platform::ui::IDropHandler {
public:
    InventoryChildItem* childItem = nullptr;
    platform::Vec2 originalPos;
    platform::Ref<platform::GameObject> originalParent;

    void SetChildItem(InventoryChildItem* newItem) { childItem = newItem; }

    void Start() override;
    void OnBeginDrag(platform::ui::PointerEventData& eventData) override;
    void OnDrag(platform::ui::PointerEventData& eventData) override;
    void OnEndDrag(platform::ui::PointerEventData& eventData) override;
    // Takes part in drop events but does nothing with them, so letting something go over this
    // picture changes nothing here.
    void OnDrop(platform::ui::PointerEventData& eventData) override {}

private:
    // True from OnBeginDrag until OnEndDrag; OnDrag moves the picture only in between.
    bool dragging_ = false;
    int originalSibling_ = 0;
};

}  // namespace wexo::crafting
