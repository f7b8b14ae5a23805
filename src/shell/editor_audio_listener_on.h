#pragma once
// Turns the audio listener on when the scene starts (scenes keep it off while they are edited).
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wexo::shell {

class EditorAudioListenerOn : public platform::Behaviour {
public:
    // The listener component to enable (any behaviour: the audio middleware hears from where it sits).
    platform::Ref<platform::Behaviour> audioListener;
    void Start() override;
};

}  // namespace wexo::shell
