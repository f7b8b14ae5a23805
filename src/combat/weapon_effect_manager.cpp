/*
 * Decides when weapon effects fire and spawns their weapons around the object that carries them.
 * LoadWeaponEffects sorts the effects into two lists; FixedUpdate, ActivateOnHits and OnDestroy
 * pick out what is due and hand it to ActivateEffect. From there Activate settles random choices,
 * applies the limits and works out the directions, and SpawnItem creates the objects. Each spawned
 * manager gets a generation one higher than its parent's, which carries the depth limit along a
 * chain, while the spawn budget is shared by all managers.
 */
#include "combat/weapon_effect_manager.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "combat/angle_utils.h"
#include "combat/player.h"
#include "combat/weapon.h"
#include "combat/weapon_effect.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/services/log.h"

namespace wexo::combat {

using namespace wexo::platform;

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
// Game time adds up fixed steps of a float length; a delay of a whole number of steps may come out a hair
// short of it.
constexpr double kTimeSlack = 1e-5;

double Now() { return Engine::Get().time.now(); }

// One line per effect record and problem, not one per activation of a periodic effect.
void ReportOnce(const std::shared_ptr<WeaponEffect>& e, const char* problem) {
    // The problem text is part of the key by its address, not its content, so callers must pass
    // string literals.
    static std::map<std::pair<const WeaponEffect*, const char*>, std::weak_ptr<WeaponEffect>> reported;
    auto key = std::make_pair(e.get(), problem);
    auto it = reported.find(key);
    // A new effect may get the address of one that is gone. The weak pointer tells them apart, and
    // the new effect gets its own warning.
    if (it != reported.end() && it->second.lock() == e) return;
    reported[key] = e;
    LogWarningF("Weapon effect \"{}\" ({}): {}", e->effectName, e->name.empty() ? e->GUID : e->name, problem);
}

// Spawns through effects in this physics step (or frame, for removals), against kMaxSpawnsPerStep.
bool TakeSpawnBudget(int n) {
    static std::pair<long, double> step{-1, -1};
    static int spawned = 0;
    static bool reported = false;
    const Time& t = Engine::Get().time;
    // A change in either the frame or the game time starts a new count.
    std::pair<long, double> now{t.frameCount, t.now()};
    if (now != step) {
        step = now;
        spawned = 0;
        reported = false;
    }
    // A request is granted whole or not at all: with 398 spawned, an effect asking for 5 is
    // refused, while a later one asking for 2 still fits.
    if (spawned + n > WeaponEffectManager::kMaxSpawnsPerStep) {
        if (!reported) LogWarningF("Weapon effects: more than {} spawns in one step; the rest are skipped", WeaponEffectManager::kMaxSpawnsPerStep);
        reported = true;
        return false;
    }
    spawned += n;
    return true;
}

bool Reacts(const WeaponEffect& e, const std::string& tag) {
    return (tag == "Projectile" && e.triggerOnProjectile) || (tag == "EnemyProjectile" && e.triggerOnEnemyProjectile) ||
           (tag == "Player" && e.triggerOnPlayer) || (tag == "Enemy" && e.triggerOnEnemy) || (tag == "Block" && e.triggerOnBlock);
}

// The angle (radians) of spawn i of n after the spread's start, over a spread of `width` radians.
float SpreadOffset(SpreadType type, int i, int n, float width) {
    switch (type) {
    case SpreadType::EvenFilled: {
        // The first and last directions lie on both ends of the spread.
        float f = n == 1 ? 1.0f : 1.0f / (1.0f - 1.0f / static_cast<float>(n));
        // The factor f is n / (n - 1), which stretches the steps to reach the far end: 4 spawns
        // over a width of 3 get the offsets 0, 1, 2 and 3. A single spawn would divide by zero, so
        // it uses 1 and gets offset 0.
        return f * (static_cast<float>(i) / static_cast<float>(n)) * width;
    }
    // Leaves the far end free, so a full circle does not use its first direction twice: 4 spawns
    // over one turn lie at 0, 1/4, 1/2 and 3/4 of it.
    case SpreadType::EvenPeriodic: return static_cast<float>(i) / static_cast<float>(n) * width;
    case SpreadType::Random: return Random::Range(0, width);
    }
    return 0;
}

}  // namespace

void WeaponEffectManager::LoadWeaponEffects(const std::vector<std::shared_ptr<WeaponEffect>>& list, Rigidbody2D* overrideRb2d) {
    // Without an override the body set earlier stays in place.
    if (overrideRb2d) parentRb2d = overrideRb2d;
    const double now = Now();
    for (const auto& e : list) {
        if (!e) continue;
        switch (e->effectType) {
        case EffectType::Timed: effects.push_back({e, now + e->timeUntilEffect}); break;
        case EffectType::Generated:
            // The first activation waits one period on top of the delay unless startImmediately is
            // set: a delay of 1 and a period of 0.5 give 1.5 seconds, or 1 with the flag.
            effects.push_back({e, now + e->timeUntilEffect + (e->startImmediately ? 0.0 : e->generationSpeed)});
            break;
        case EffectType::OnHit: onHitEffects.push_back({e, now}); break;
        // Shares the list with the timed effects, but FixedUpdate has no branch for this type, so
        // the entry waits for OnDestroy.
        case EffectType::OnDeath: effects.push_back({e, now}); break;
        }
    }
}

void WeaponEffectManager::FixedUpdate() {
    const double now = Now();
    // Runs backwards by index, so that erasing an entry does not shift those still to be visited,
    // and entries appended by an activation wait for the next step.
    for (size_t k = effects.size(); k-- > 0;) {
        if (k >= effects.size()) continue;  // an activation may have changed the list
        WeaponEffectInstance& inst = effects[k];
        if (!inst.effect || now < inst.spawnTime - kTimeSlack) continue;
        // This copy keeps the effect alive once its entry is erased, and it stays valid if an
        // activation makes the vector move its entries.
        std::shared_ptr<WeaponEffect> e = inst.effect;
        if (e->effectType == EffectType::Timed) {
            effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(k));
            ActivateEffect(e, false, 0);
        } else if (e->effectType == EffectType::Generated) {
            // At most one activation a step: a period shorter than the step falls behind.
            inst.spawnTime += e->generationSpeed;
            ActivateEffect(e, false, 0);
        }
    }
}

void WeaponEffectManager::ActivateOnHits(Collider2D& other) {
    GameObject* o = other.gameObject();
    const std::string tag = o->tag;
    for (size_t k = onHitEffects.size(); k-- > 0;) {
        if (k >= onHitEffects.size()) continue;
        std::shared_ptr<WeaponEffect> e = onHitEffects[k].effect;
        if (!e || !Reacts(*e, tag)) continue;
        // Removed before it is activated, while k still surely points at this entry.
        if (e->onlyActivatesOnce) onHitEffects.erase(onHitEffects.begin() + static_cast<std::ptrdiff_t>(k));
        if (e->onHitSpawnType == OnHitSpawnType::UseSelfRotation) ActivateEffect(e, false, 0);
        else ActivateEffect(e, true, AngleUtils::GetAngle(o->position() - gameObject()->position()));
    }
}

void WeaponEffectManager::OnDestroy() {
    // Removed with its scene (or the game closing): nothing may spawn into whatever comes next.
    if (Scene* s = gameObject()->scene(); !s || s->isUnloading()) return;
    // Must be set before the loop, since SpawnItem reads it to decide whether this object may be a
    // parent.
    dying_ = true;
    for (size_t k = effects.size(); k-- > 0;) {
        if (k >= effects.size()) continue;
        std::shared_ptr<WeaponEffect> e = effects[k].effect;
        if (e && e->effectType == EffectType::OnDeath) ActivateEffect(e, false, 0);
    }
}

void WeaponEffectManager::ActivateEffect(const std::shared_ptr<WeaponEffect>& e, bool useOnHitAngle, float onHitAngle) {
    // The hit is noted from the effect that was triggered. A random candidate may have another
    // effectType, and the spread must still turn towards the contact.
    if (e) Activate(e, useOnHitAngle, onHitAngle, 0, e->effectType == EffectType::OnHit);
}

void WeaponEffectManager::Activate(const std::shared_ptr<WeaponEffect>& e, bool useOnHitAngle, float onHitAngle, int depth,
                                   bool firedOnHit) {
    std::shared_ptr<WeaponEffect> r = e;
    if (e->spawnType == SpawnType::Random) {
        if (e->randomWeaponEffects.empty()) return ReportOnce(e, "a random effect without candidates spawns nothing");
        r = e->randomWeaponEffects[static_cast<size_t>(Random::RangeInt(0, static_cast<int>(e->randomWeaponEffects.size())))];
        if (!r) return ReportOnce(e, "a random effect's candidate is missing");
        if (r->spawnType == SpawnType::Random) {
            // Ends rings of random effects: depth starts at 0, so when the 16th choice is again a
            // random effect, nothing is spawned.
            if (depth + 1 >= kMaxRandomDepth) return ReportOnce(e, "random effects choose each other without reaching a fixed one");
            return Activate(r, useOnHitAngle, onHitAngle, depth + 1, firedOnHit);
        }
    }
    if (!r->spawnWeapon) return ReportOnce(r, "no weapon to spawn");
    // An object of generation 11 may still spawn, and what it creates has generation 12 and may
    // not. Checked before the budget, so a refused effect uses none of it.
    if (generation >= kMaxGeneration) return ReportOnce(r, "spawned too many effects deep; it spawns nothing more");
    // A negative count is treated as zero and spawns nothing.
    const int n = std::max(0, r->numberSpawned);
    if (n == 0 || !TakeSpawnBudget(n)) return;

    float a = r->spreadStartAngle * kTwoPi;
    // On a contact the direction of the hit takes the place of spreadStart, and spreadStartAngle
    // is added to it.
    if (firedOnHit && useOnHitAngle) {
        a += onHitAngle * kDegToRad;
    } else {
        switch (r->spreadStart) {
        // Replaces the angle, so spreadStartAngle counts only in the two fixed cases.
        case SpreadStart::Random: a = Random::Range(0, kTwoPi); break;
        case SpreadStart::FixedToWorld: break;
        case SpreadStart::FixedToItem: a += gameObject()->localRotation * kDegToRad; break;
        }
    }
    const float width = kTwoPi * r->spreadMaxAngle;
    const float multiplier = Player::instance ? Player::instance->itemMovespeedMultiplier : 1.0f;
    for (int i = 0; i < n; ++i) {
        // If an earlier round ended this object, the remaining spawns are dropped.
        if (!IsAlive()) return;
        float angle = a + SpreadOffset(r->spreadType, i, n, width);
        Vec2 d{std::cos(angle), std::sin(angle)};
        // The push is added once per spawn, along that spawn's direction: a factor of 0.5, a
        // moveSpeed of 10 and a multiplier of 1 add 5 each time. Opposite directions therefore
        // cancel out.
        if (Rigidbody2D* body = parentRb2d.get(); body && r->spawnMovementToParent > 0)
            body->SetVelocity(body->velocity() + d * (r->spawnMovementToParent * r->spawnWeapon->moveSpeed * multiplier));
        SpawnItem(r->spawnWeapon, d, r->spawnStartDistance, r->ignoreWeaponStartVelocity);
    }
}

std::vector<GameObject*> WeaponEffectManager::SpawnItem(const std::shared_ptr<Weapon>& weapon, Vec2 direction, float spawnDistance,
                                                        bool ignoreStartVelocity) {
    if (!weapon) return {};
    Vec2 d = direction.Normalized();
    Vec2 p = gameObject()->position();
    std::shared_ptr<Weapon> w = weapon;
    // An AllAtOnce multiweapon goes to Load whole; the other kinds are narrowed to one member
    // first. The order index belongs to this manager, so all its effects share it.
    if (w->weaponType == WeaponType::Multiweapon && w->multiweaponType != MultiweaponType::AllAtOnce) {
        w = w->PickMember(multiweaponOrderIndex);
        if (!w) return {};
    }
    // A slash anchors to what spawned it and rides on it; an object on its way out takes nothing along.
    GameObject* parent = dying_ ? nullptr : gameObject();
    auto spawned = w->Load(p + d * spawnDistance, d, parent, ignoreStartVelocity);
    for (GameObject* go : spawned)
        if (auto* m = go->GetComponent<WeaponEffectManager>()) m->generation = generation + 1;
    return spawned;
}

}  // namespace wexo::combat
