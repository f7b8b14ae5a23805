#pragma once
// An area behind a piece of scenery: while the hero or an enemy stands in it, the scenery turns
// see-through, so nobody is lost behind a tree.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wexo::platform {
class SpriteRenderer;
}

namespace wexo::combat {

class EnvironmentInvisCollider : public platform::Behaviour {
public:
    int32_t entitiesInCollider = 0;
    platform::Ref<platform::SpriteRenderer> enviroRenderer;
    platform::Color invisColour = platform::Color{1, 1, 1, 0.45f};
    platform::Color normalColour = platform::Color::White();

    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;
};

}  // namespace wexo::combat
