#include "crafting/drag_picture.h"

#include "crafting/inventory_manager.h"
#include "platform/ui/rect_transform.h"

namespace wexo::crafting {

using namespace wexo::platform;

void FollowPointerAboveEverything(GameObject* picture, Vec2 screenPosition) {
    GameObject* window = InventoryManager::instance ? InventoryManager::instance->dragWindow : nullptr;
    if (window && picture->parent() != window) picture->SetParent(window, false);
    if (auto* rt = picture->GetComponent<ui::RectTransform>()) rt->SetScreenPosition(screenPosition);
}

void PutBackHome(GameObject* picture, const Ref<GameObject>& parent, int siblingIndex, Vec2 anchoredPosition) {
    if (GameObject* home = parent.get(); home && picture->parent() != home) {
        picture->SetParent(home, false);
        picture->SetSiblingIndex(siblingIndex);
    }
    if (auto* rt = picture->GetComponent<ui::RectTransform>()) rt->anchoredPosition = anchoredPosition;
}

}  // namespace wexo::crafting
