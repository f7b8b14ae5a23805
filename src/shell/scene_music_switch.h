#pragma once
// Starts a scene's music: the scene controller's current music fades out and this one takes its place.
#include <string>

#include "platform/core/component.h"

namespace wexo::shell {

class SceneMusicSwitch : public platform::Behaviour {
public:
    std::string sceneMusicEvent;
    bool playByDefault = true;

    void Start() override;
    void StartMusic();
};

}  // namespace wexo::shell
