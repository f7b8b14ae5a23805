#pragma once
// Wexo standing beside the craft board. The dialogues pose him through his animator's triggers; this
// shows the picture of the pose the animator is in (its state names are the pose names).
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace wexo::platform::ui {
class Animator;
class Image;
}

namespace wexo::dialogue {

class WexoFigure : public platform::Behaviour {
public:
    // The poses dialogues can ask for ("WexoPose" messages): the animator's trigger and state names.
    static constexpr std::array<std::string_view, 6> kPoses = {"Hop", "Cheer", "Wave", "Think", "Surprised", "Determined"};

    platform::ui::Animator* animator = nullptr;
    platform::ui::Image* image = nullptr;
    // Animator state -> sprite path; states without an entry show `neutralPose`.
    std::map<std::string, std::string> poseSprites;
    std::string neutralPose;

    void LateUpdate() override;

private:
    std::string shown_;
};

}  // namespace wexo::dialogue
