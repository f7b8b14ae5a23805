#pragma once
// Shows a short help text in the item creator's tooltip line while the pointer is over an element, and
// clears the line when it leaves. An element without a tooltip changes nothing.
#include <string>

#include "platform/core/component.h"

namespace wexo::platform {
class GameObject;
}

namespace wexo::itemcreator {

class OnHoverTooltip : public platform::Behaviour {
public:
    std::string tooltip;
    platform::GameObject* raycastCatcher = nullptr;  // takes the pointer; the own object when unset

    void Awake() override;
};

}  // namespace wexo::itemcreator
