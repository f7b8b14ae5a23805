#pragma once
// On the list a dropdown opens: at the end of its first frame it scrolls the list so that the selected
// option (the k-th of n) sits near the top, at the vertical position 1 - (k + 0.05 k) / n; then it switches
// itself off. A list with nothing selected stays where it opened.
#include "platform/core/component.h"

namespace wexo::platform::ui {
class ScrollRect;
}

namespace wexo::itemcreator {

class CustomItemDropdownField;

class DropdownAutoscroller : public platform::Behaviour {
public:
    platform::ui::ScrollRect* dropdownScrollRect = nullptr;
    CustomItemDropdownField* dropdownField = nullptr;  // the owning field (not read)
    bool hasUpdated = false;

    void LateUpdate() override;

    // The position for the selected option at `k` among `n` children.
    static float ScrollPositionFor(int k, int n);
    // Puts an autoscroller on every list that `dropdown` opens.
    static void AttachTo(platform::GameObject* dropdownObject);
};

}  // namespace wexo::itemcreator
