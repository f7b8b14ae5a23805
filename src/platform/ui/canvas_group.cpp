/*
 * Combines the canvas groups on an object and its ancestors, walking upward and stopping after a
 * group that ignores its parents.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/game_object.h"

namespace wexo::platform::ui {

float GroupAlpha(const GameObject* go) {
    float a = 1;
    for (const GameObject* g = go; g; g = g->parent())
        if (auto* cg = g->GetComponent<CanvasGroup>()) {
            // Alpha 0.5 inside a group of 0.5 gives 0.25.
            a *= cg->alpha;
            if (cg->ignoreParentGroups) break;
        }
    return a;
}

bool GroupsAllowInteraction(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->parent())
        if (auto* cg = g->GetComponent<CanvasGroup>()) {
            if (!cg->interactable) return false;
            if (cg->ignoreParentGroups) break;
        }
    return true;
}

}  // namespace wexo::platform::ui
