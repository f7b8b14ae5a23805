#pragma once
// The moving dots of the loading screen ("Please wait", "Please wait.", ...), on real time so they move
// while the game is paused too.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wexo::platform::ui {
class Label;
}

namespace wexo::online {

class LoadingDots : public platform::Behaviour {
public:
    platform::Ref<platform::ui::Label> label;
    std::string text = "Please wait";
    float secondsPerDot = 0.35f;

    void OnEnable() override;
    void Update() override;

private:
    float elapsed_ = 0;
};

}  // namespace wexo::online
