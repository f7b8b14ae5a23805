#pragma once
// The weapon effects riding on one spawned slash or projectile: Timed effects fire once after their delay,
// Generated ones periodically, OnHit ones on matching contacts and OnDeath ones when the object is removed.
// Each activation spawns its weapon numberSpawned times, spread over an angle, each spawn pushing the body
// the effects push (the hero for a hero's slash) when spawnMovementToParent is set.
//
// Player-made effects may spawn each other without end, so spawning is bounded: a chain of Random effects
// stops after kMaxRandomDepth choices, objects spawned kMaxGeneration effects deep spawn nothing more, and one
// physics step spawns at most kMaxSpawnsPerStep objects through effects. Each refusal is one log line.
#include <cstdint>
#include <memory>
#include <vector>

#include "combat/fight_hooks.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wexo::platform {
class Rigidbody2D;
}

namespace wexo::combat {

struct Weapon;
struct WeaponEffect;

struct WeaponEffectInstance {
    std::shared_ptr<WeaponEffect> effect;
    double spawnTime = 0;  // game time of the next activation
};

class WeaponEffectManager : public platform::Behaviour, public WeaponEffectRunner {
public:
    static constexpr int kMaxRandomDepth = 16;
    static constexpr int kMaxGeneration = 12;
    static constexpr int kMaxSpawnsPerStep = 400;

    platform::Ref<platform::Rigidbody2D> parentRb2d;  // what spawnMovementToParent pushes
    std::vector<WeaponEffectInstance> effects;        // Timed, Generated and OnDeath
    std::vector<WeaponEffectInstance> onHitEffects;
    int32_t multiweaponOrderIndex = 0;
    int32_t generation = 0;  // how many effects deep this object was spawned (0: fired by the hero or an enemy)

    void LoadWeaponEffects(const std::vector<std::shared_ptr<WeaponEffect>>& newWeaponEffects,
                           platform::Rigidbody2D* overrideRb2d) override;
    void ActivateOnHits(platform::Collider2D& other) override;
    // Spawns the effect's weapon (or, for a Random effect, a chosen candidate's). `onHitAngle` is in degrees
    // and only turns the spread of an OnHit effect when `useOnHitAngle`.
    void ActivateEffect(const std::shared_ptr<WeaponEffect>& e, bool useOnHitAngle, float onHitAngle);
    // Spawns one weapon (a multiweapon's next member) spawnDistance out along `direction`, with this object
    // as the parent; returns what was spawned.
    std::vector<platform::GameObject*> SpawnItem(const std::shared_ptr<Weapon>& weapon, platform::Vec2 direction,
                                                 float spawnDistance, bool ignoreStartVelocity);

    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void Activate(const std::shared_ptr<WeaponEffect>& e, bool useOnHitAngle, float onHitAngle, int depth,
                  bool firedOnHit);
    bool dying_ = false;
};

}  // namespace wexo::combat
