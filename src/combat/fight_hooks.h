#pragma once
// Where the fight's other parts plug into the hero, the slashes and the projectiles. Each is a small
// interface that the part implements on a behaviour of its object:
//   WeaponEffectRunner  the weapon effects riding on a spawned slash or projectile (WeaponEffectManager)
//   EnemyContact        an enemy touching the hero (Enemy)
//   Pickup              a dropped item the hero walks over (ItemDrop)
//   FightFlow           the flow of a level: winning, losing and its counters (FightManager)
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace wexo::platform {
class Collider2D;
class Rigidbody2D;
}

namespace wexo::combat {

struct WeaponEffect;

class WeaponEffectRunner {
public:
    virtual ~WeaponEffectRunner() = default;
    // The spawned object's effects; `overrideRb2d`, when given, is the body that effects push.
    virtual void LoadWeaponEffects(const std::vector<std::shared_ptr<WeaponEffect>>& effects,
                                   platform::Rigidbody2D* overrideRb2d) = 0;
    // Called first by the slash's and the projectile's contact handlers, whatever the other is.
    virtual void ActivateOnHits(platform::Collider2D& other) = 0;
};

class EnemyContact {
public:
    virtual ~EnemyContact() = default;
    virtual float AttackKnockBackPlayer() const = 0;  // the hero's speed away from the enemy
    virtual void KnockBack(platform::Vec2 direction) = 0;
};

class Pickup {
public:
    virtual ~Pickup() = default;
    virtual void GetPickedUp() = 0;
};

class FightFlow {
public:
    // The flow of the fight being played; null on a stage without one (the test-firing stage).
    static FightFlow* instance;
    virtual ~FightFlow();
    virtual void WinLevel() = 0;   // the hero reached the exit
    virtual void LoseLevel() = 0;  // the hero has no hearts left
    virtual void IncrementEnemyCount() {}
    virtual void DecrementEnemyCount() {}
    virtual void IncrementItemPickedUp() {}
    // Whether enemies are aggravated as soon as they have faded in (a wave level), whatever spawnAggrod says.
    virtual bool AggroOnSpawn() const { return false; }
};

// The first component of an object that implements an interface (components may implement several).
template <class I>
I* FindPart(const platform::GameObject* go) {
    if (!go) return nullptr;
    for (auto& c : go->components())
        if (auto* part = dynamic_cast<I*>(c.get()); part && c->IsAlive()) return part;
    return nullptr;
}

}  // namespace wexo::combat
