#pragma once
// A panel that slides in over a screen and away again, driven by its animator's "isActive": while hidden it
// takes no pointer, and once it has slid away its content is switched off (no layout, no drawing, and the
// screen below gets every drop and click).
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class Animator;
class CanvasGroup;
}

namespace wexo::compendium {

class SlideInPanel : public platform::Behaviour {
public:
    platform::ui::Animator* animator = nullptr;
    platform::ui::CanvasGroup* group = nullptr;
    platform::GameObject* content = nullptr;

    void Start() override { LateUpdate(); }
    void LateUpdate() override;

    // The animator a builder gives such a panel: hidden at first (no slide on scene start), sliding in
    // from `hiddenOffset` and fading in on "isActive", and out again when it is cleared.
    static platform::ui::Animator* AddSlideAnimator(platform::GameObject* panel, platform::Vec2 hiddenOffset,
                                                    float seconds = 0.3f);
};

}  // namespace wexo::compendium
