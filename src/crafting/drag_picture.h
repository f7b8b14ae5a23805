#pragma once
// What the craft scene's dragged pictures share: while held they float in the drag window above
// everything under the pointer; let go, they return to where they came from.
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wexo::crafting {

void FollowPointerAboveEverything(platform::GameObject* picture, platform::Vec2 screenPosition);
// Back under its parent at its old sibling place and position (a parent that is gone keeps it where it is).
void PutBackHome(platform::GameObject* picture, const platform::Ref<platform::GameObject>& parent, int siblingIndex,
                 platform::Vec2 anchoredPosition);

}  // namespace wexo::crafting
