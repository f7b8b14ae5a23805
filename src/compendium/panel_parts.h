#pragma once
// Small building blocks shared by the compendium's panels and templates.
#include <string>

#include "platform/core/math.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class LayoutElement;
}

namespace wexo::compendium {

// An interface object spanning its parent between two anchor corners (size offset and position as in a
// RectTransform: y up, canvas units).
platform::GameObject* Area(platform::GameObject* parent, const std::string& name, platform::Vec2 anchorMin,
                           platform::Vec2 anchorMax, platform::Vec2 pivot, platform::Vec2 sizeDelta = {},
                           platform::Vec2 position = {});

// The preferred size a layout group gives the object (negative: its own).
platform::ui::LayoutElement* Sized(platform::GameObject* go, float preferredWidth, float preferredHeight);

}  // namespace wexo::compendium
