#pragma once
// A canvas group: fades a whole subtree (alpha), and can make it ignore the pointer or stop its controls.
#include "platform/core/component.h"

namespace wexo::platform {
class GameObject;
}

namespace wexo::platform::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;   // false: the subtree is transparent to the pointer
    bool ignoreParentGroups = false;
};

// The combined alpha of the groups above (and on) an object.
float GroupAlpha(const GameObject* go);
// Whether every group above (and on) an object lets its controls work.
bool GroupsAllowInteraction(const GameObject* go);

}  // namespace wexo::platform::ui
