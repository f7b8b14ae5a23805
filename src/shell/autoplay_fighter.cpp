#include "shell/autoplay_fighter.h"

#include <algorithm>
#include <cmath>

#include "combat/fight_manager.h"
#include "combat/player.h"
#include "combat/weapon.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody2d.h"

namespace wexo::shell {

using namespace wexo::platform;
using combat::Weapon;
using combat::WeaponType;

namespace {

constexpr float kLookEvery = 0.1f, kPathEvery = 0.4f, kSwitchRest = 0.5f;
constexpr float kStuckAfter = 2.5f, kStuckDistance = 0.6f, kSidestepSeconds = 0.6f;
constexpr int kMaxMembers = 16;

// How far a weapon's hit reaches from the hero.
float Reach(const Weapon& w) {
    if (w.weaponType == WeaponType::Projectile) return std::max(1.0f, w.launchVelocity * std::max(0.1f, w.secondsToLive));
    return std::max(1.0f, w.radius + w.stabDistance);
}

void Visit(GameObject* g, const std::function<void(GameObject*)>& f) {
    if (!g->activeInHierarchy() || g->destroyRequested()) return;
    f(g);
    for (GameObject* c : g->children()) Visit(c, f);
}

}  // namespace

float MoveScore(const Weapon& w) {
    if (w.weaponType == WeaponType::Multiweapon) {
        float best = 0;
        for (size_t i = 0; i < w.multiweapons.size() && i < kMaxMembers; ++i)
            if (w.multiweapons[i]) best = std::max(best, w.multiweapons[i]->moveSpeed);
        return std::max(best, w.moveSpeed);
    }
    return w.moveSpeed;
}

float DamageScore(const Weapon& w) {
    float damage = w.playerDamage;
    if (w.weaponType == WeaponType::Multiweapon)
        for (size_t i = 0; i < w.multiweapons.size() && i < kMaxMembers; ++i)
            if (w.multiweapons[i] && w.multiweapons[i]->weaponType != WeaponType::Multiweapon)
                damage = std::max(damage, w.multiweapons[i]->playerDamage);
    float perSecond = damage / std::max(0.1f, w.cooldown);
    float reach = std::min(Reach(w), 10.0f);
    return perSecond * (0.6f + reach / 10.0f) * (w.statusEffectPaths.empty() ? 1.0f : 1.25f);
}

void AutoplayFighter::Reset() {
    level_.reset();
    grid_ = NavGrid{};
    enemies_.clear();
    shots_.clear();
    path_.clear();
    lookTimer_ = pathTimer_ = switchTimer_ = stuckTimer_ = sidestepTimer_ = 0;
}

GameObject* AutoplayFighter::Exit() const {
    GameObject* exit = nullptr;
    if (level_) Visit(level_.get(), [&](GameObject* g) {
            if (!exit && g->tag == "LevelEnd") exit = g;
        });
    return exit;
}

void AutoplayFighter::Look(Vec2 hero) {
    enemies_.clear();
    shots_.clear();
    for (auto& scene : Engine::Get().scenes.loadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            Visit(root, [&](GameObject* g) {
                bool enemy = g->tag == "Enemy", shot = g->tag == "EnemyProjectile";
                if (!enemy && !shot) return;
                Sighting s{g, g->position()};
                if (auto* rb = g->GetComponent<Rigidbody2D>()) s.velocity = rb->velocity();
                s.distance = Vec2::Distance(hero, s.position);
                (enemy ? enemies_ : shots_).push_back(s);
            });
    auto nearer = [](const Sighting& a, const Sighting& b) { return a.distance < b.distance; };
    std::sort(enemies_.begin(), enemies_.end(), nearer);
    std::sort(shots_.begin(), shots_.end(), nearer);
}

int AutoplayFighter::BestSlot(bool forMoving) const {
    auto* hero = combat::Player::instance;
    int best = -1;
    float bestScore = forMoving ? 0.5f : -1.0f;
    for (int k = 0; k < static_cast<int>(hero->weapons.size()); ++k) {
        const auto& w = hero->weapons[k];
        if (!w) continue;
        float score = forMoving ? MoveScore(*w) : DamageScore(*w);
        if (score > bestScore) best = k, bestScore = score;
    }
    return best;
}

FightInput AutoplayFighter::Decide(float dt) {
    FightInput in;
    auto* hero = combat::Player::instance;
    auto* flow = combat::FightManager::instance;
    if (!hero || !flow || hero->isWinning || hero->isLosing || hero->weapons.empty()) return in;
    if (!level_ && flow->levelObject()) {
        level_ = flow->levelObject();
        grid_.Build(level_.get());
        lastPlace_ = hero->gameObject()->position();
    }
    const Vec2 me = hero->gameObject()->position();
    switchTimer_ -= dt;
    if ((lookTimer_ -= dt) <= 0) {
        Look(me);
        lookTimer_ = kLookEvery;
    }

    // A shot coming in, or an enemy in reach and in sight: fight it.
    const Sighting* target = nullptr;
    for (const Sighting& s : shots_) {
        if (s.distance > kShotAlarmRange) break;
        if (s.object && Vec2::Dot(s.velocity, me - s.position) > 0) {
            target = &s;
            break;
        }
    }
    if (!target)
        for (const Sighting& e : enemies_) {
            if (e.distance > kEngageRange) break;
            if (e.object && grid_.Clear(me, e.position)) {
                target = &e;
                break;
            }
        }

    int slot = -1;
    Vec2 aim;
    if (target) {
        slot = BestSlot(false);
        const auto& w = hero->weapons[std::max(0, slot)];
        float speed = w && w->weaponType == WeaponType::Projectile ? std::max(4.0f, w->launchVelocity) : 20.0f;
        aim = target->position + target->velocity * (target->distance / speed);  // where it will be
    } else {
        // The way on: to the exit, or to the nearest enemy while no way leads there (a gate its guard keeps).
        GameObject* exit = Exit();
        Vec2 goal = exit ? exit->position() : me;
        if ((pathTimer_ -= dt) <= 0 || Vec2::Distance(goal, pathTarget_) > 0.5f) {
            path_ = grid_.Path(me, goal);
            // The nearest enemy may be out of reach too (beyond the gate, across the water): the nearest one
            // that a way leads to.
            for (const Sighting& e : enemies_) {
                if (!path_.empty()) break;
                path_ = grid_.Path(me, e.position);
            }
            pathTarget_ = goal;
            pathTimer_ = kPathEvery;
        }
        slot = BestSlot(true);
        if (slot < 0) slot = BestSlot(false);
        aim = path_.empty() ? goal : path_.front();
        if (!path_.empty() && Vec2::Distance(me, path_.front()) < 0.4f && path_.size() > 1) aim = path_[1];
        // Moving nowhere for a while: a sidestep at random, then the way again.
        stuckTimer_ += dt;
        if (stuckTimer_ > kStuckAfter) {
            if (Vec2::Distance(me, lastPlace_) < kStuckDistance) {
                float a = std::uniform_real_distribution<float>(0, 2 * 3.14159265f)(rng_);
                sidestep_ = {std::cos(a), std::sin(a)};
                sidestepTimer_ = kSidestepSeconds;
            }
            lastPlace_ = me;
            stuckTimer_ = 0;
        }
        if (sidestepTimer_ > 0) {
            sidestepTimer_ -= dt;
            aim = me + sidestep_ * 3;
        }
    }
    if (slot >= 0 && slot != hero->currentWeaponIndex && switchTimer_ <= 0) {
        in.slotKey = slot;
        switchTimer_ = kSwitchRest;
    }
    in.hold = true;
    in.aimWorld = aim;
    return in;
}

}  // namespace wexo::shell
