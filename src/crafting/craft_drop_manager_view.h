#pragma once
// While a unit is dragged, the place that would take it lights up: the board half, the board itself or
// the equip slot under the pointer.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wexo::platform::ui {
class Image;
}

namespace wexo::crafting {

class DropTargetHighlight : public platform::Behaviour {
public:
    struct Target {
        std::string name;  // the routing name of the object ("CraftAreaLeft", "EquipItemSlot_0", ...)
        platform::ui::Image* image = nullptr;
        platform::Color restOutline;
        float restWidth = 0;
    };
    std::vector<Target> targets;
    void Add(const std::string& name, platform::ui::Image* image);

    void LateUpdate() override;

    // Whether one of the craft scene's drags is under way.
    static bool CraftDragInProgress();
};

}  // namespace wexo::crafting
