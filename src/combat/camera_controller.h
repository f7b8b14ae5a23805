#pragma once
// Keeps the fight camera on the hero after every frame's updates; the hero is also where sounds are heard.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wexo::combat {

class CameraController : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> player;
    platform::Vec2 offset;  // kept for authored scenes; not used

    void LateUpdate() override;
};

}  // namespace wexo::combat
