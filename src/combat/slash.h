#pragma once
// A melee slash: sweeps an arc around its parent (the hero, or what spawned it) at the weapon's radius,
// may push outwards while it lives (a stab) and spin, deflects enemy projectiles, knocks blocks away and
// pushes its wielder back when it hits. Removed once its lifetime is over and its sweep is done.
#include <limits>
#include <memory>

#include "combat/weapon.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wexo::platform {
class SpriteRenderer;
class PolygonCollider2D;
}

namespace wexo::combat {

class WeaponEffectRunner;

class Slash : public platform::Behaviour {
public:
    platform::SpriteRenderer* spriteRenderer = nullptr;
    std::shared_ptr<Weapon> weapon;
    platform::Ref<platform::GameObject> parent;
    platform::Vec2 direction;
    int32_t dirMult = 1;
    float originalAngle = 0;
    float currentAngle = 0;
    float stabDistance = 0;
    float stabSpeed = 0;  // world units per physics step
    float currentSpin = 0;
    float timeOfDie = 0;
    bool isFinishedSlash = false;
    platform::audio::EventInstance whileAliveSoundEvent;
    float onHitSfxTime = std::numeric_limits<float>::lowest();
    WeaponEffectRunner* effectManager = nullptr;

    void Load(std::shared_ptr<Weapon> currentWeapon, platform::GameObject* newParent);
    std::shared_ptr<Weapon> GetWeapon() const { return weapon; }

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnDestroy() override;

private:
    void SetUpSweep(platform::GameObject* p);
    void Place();
};

}  // namespace wexo::combat
