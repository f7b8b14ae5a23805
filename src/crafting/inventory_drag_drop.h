#pragma once
// Dragging out of an inventory bubble: a floating copy of the icon follows the pointer above everything,
// and on release one unit goes to whatever is under the pointer. Enabled only while the bubble is available.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/event_system.h"

namespace wexo::platform {
class GameObject;
}

namespace wexo::crafting {

class InventoryItemManager;

class InventoryDragDrop : public platform::Behaviour,
                          public platform::ui::IBeginDragHandler,
                          public platform::ui::IDragHandler,
                          public platform::ui::IEndDragHandler {
public:
    static constexpr const char* kDragObjectTemplate = "Inventory/DragObject";

    std::string itemId;
    InventoryItemManager* itemManager = nullptr;
    platform::Vec2 originalPos;
    std::string dragObjectTemplate = kDragObjectTemplate;
    platform::Ref<platform::GameObject> dragObject;

    void OnDisable() override;
    void OnBeginDrag(platform::ui::PointerEventData& eventData) override;
    void OnDrag(platform::ui::PointerEventData& eventData) override;
    void OnEndDrag(platform::ui::PointerEventData& eventData) override;

private:
    void SpawnDragObject();
    void DropDragObject();
};

}  // namespace wexo::crafting
