#pragma once
// A projectile: the hero's ("Projectile"), a blocking one ("Block") or an enemy's ("EnemyProjectile");
// the tag decides how contacts treat it. Launched along a direction, it flies under the physics world
// with its weapon's drag, spins, bounces off walls and exchanges speed with other projectiles
// elastically (each weapon's knockback is its mass). The hero can turn an enemy projectile back, and it
// is his from then on.
#include <limits>
#include <memory>

#include "combat/weapon.h"
#include "platform/core/component.h"
#include "platform/render/material.h"

namespace wexo::platform {
class Rigidbody2D;
class SpriteRenderer;
}

namespace wexo::combat {

class WeaponEffectRunner;

class Projectile : public platform::Behaviour {
public:
    platform::Rigidbody2D* rb2d = nullptr;
    platform::SpriteRenderer* spriteRenderer = nullptr;
    platform::Material stolenProjectileShader;  // appended when the hero turns it back
    bool isSpinning = true;
    std::shared_ptr<Weapon> weapon;
    platform::Vec2 originalVelocity;
    WeaponEffectRunner* effectManager = nullptr;
    platform::audio::EventInstance whileAliveSoundEvent;
    float onHitSfxTime = std::numeric_limits<float>::lowest();

    // The mass of a wall in the bounce: a resting body this heavy where the wall is nearest.
    static constexpr float kWallMass = 1000;

    void Load(std::shared_ptr<Weapon> currentWeapon, platform::Vec2 direction, bool ignoreStartVelocity);
    // Turns the sprite to face a direction (not when the weapon stays upright).
    void ChangeDirection(platform::Vec2 newDirection);
    // An enemy projectile that now moves against its launch direction, turned by the hero's projectile,
    // block or slash, becomes one of the hero's projectiles.
    void CheckIfStolenByPlayer(const std::string& weaponTag, const Weapon* playerWeapon = nullptr);
    void StopSpinning() { isSpinning = false; }
    std::shared_ptr<Weapon> GetWeapon() const { return weapon; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnDestroy() override;

private:
    double dieTime_ = std::numeric_limits<double>::infinity();
};

}  // namespace wexo::combat
