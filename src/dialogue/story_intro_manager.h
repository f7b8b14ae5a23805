#pragma once
// The intro of a new run: a day picture over a night picture. The first tap fades the day away, the
// second goes to the fight of the tutorial level. Taps during the fade are ignored.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wexo::platform::ui {
class CanvasGroup;
}

namespace wexo::dialogue {

class IntroManager : public platform::Behaviour {
public:
    platform::Ref<platform::ui::CanvasGroup> dayCanvas;
    float fadeSpeed = 0.025f;  // opacity removed per fade step (a step waits 0.01 s)
    int scenePhase = 0;
    bool animInProgress = false;

    void Start() override;
    // The action of the screen-wide tap control.
    void GoToNextPhase();

private:
    platform::Routine Fade();
};

}  // namespace wexo::dialogue
