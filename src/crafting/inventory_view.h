#pragma once
// What the inventory panel shows besides the bubbles themselves: the padlocks of permanent items not yet
// made, the hint of an empty grid, and the grid scrolling to a bubble that just arrived.
#include <vector>

#include "platform/core/component.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class ScrollRect;
}

namespace wexo::crafting {

class InventoryItemManager;

class InventoryView : public platform::Behaviour {
public:
    struct Lock {
        InventoryItemManager* bubble = nullptr;
        platform::GameObject* icon = nullptr;
    };
    std::vector<Lock> locks;
    platform::GameObject* emptyHint = nullptr;
    platform::ui::ScrollRect* scrollRect = nullptr;

    void Start() override;
    void LateUpdate() override;

private:
    float scrollToEndFor_ = 0;
};

}  // namespace wexo::crafting
