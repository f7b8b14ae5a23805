#pragma once
// A scene trigger of a level: when the hero walks into its area (Collider), or when its own object goes
// away (OnDestroy: the enemy carrying it dies, its level is put away), it shows, hides or aggravates the
// objects it lists. A one-time trigger removes itself after firing.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wexo::platform {
class SpriteRenderer;
}

namespace wexo::combat {

enum class TriggerType : int32_t { Collider = 0, OnDestroy = 1 };
enum class TriggerResult : int32_t { SpawnObject = 0, DespawnObject = 1, AggroEnemies = 2 };

class TriggerManager : public platform::Behaviour {
public:
    platform::Ref<platform::SpriteRenderer> colliderSprite;  // marks the area while levels are designed
    TriggerType triggerType = TriggerType::Collider;
    TriggerResult triggerResult = TriggerResult::SpawnObject;
    std::vector<platform::Ref<platform::GameObject>> objectsAffected;
    bool triggerOnlyOnce = false;

    void Fire();
    int timesFired() const { return timesFired_; }

    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    int timesFired_ = 0;
};

}  // namespace wexo::combat
