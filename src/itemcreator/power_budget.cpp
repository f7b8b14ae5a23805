#include "itemcreator/power_budget.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

#include "combat/record_json.h"
#include "combat/weapon.h"
#include "combat/weapon_effect.h"
#include "platform/assets/asset_store.h"
#include "platform/core/time.h"
#include "platform/services/log.h"

namespace wexo::itemcreator {

using combat::EffectType;
using combat::Weapon;
using combat::WeaponType;

namespace {

// Chains of spawned weapons longer than this add nothing more (player-made data may be deep).
constexpr size_t kMaxSpawnDepth = 64;

int32_t Saturate(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

int32_t Add(int32_t a, int64_t b) { return Saturate(static_cast<double>(static_cast<int64_t>(a) + b)); }

float PhysicsStepSeconds() { return platform::Time{}.fixedDeltaTime; }

// Raw powers, with the weapons being measured on a path (a spawned weapon on the path adds nothing) and the
// results that did not meet the path remembered, so shared spawned weapons are measured once.
class PowerMeter {
public:
    explicit PowerMeter(const PowerBudgetTuning& tuning) : m_(tuning) {}

    int32_t Raw(const Weapon& w) {
        if (std::find(path_.begin(), path_.end(), &w) != path_.end() || path_.size() >= kMaxSpawnDepth) {
            metPath_ = true;
            return 0;
        }
        if (auto it = memo_.find(&w); it != memo_.end()) return it->second;
        bool metBefore = metPath_;
        metPath_ = false;
        path_.push_back(&w);
        int32_t c = Measure(w);
        path_.pop_back();
        if (!metPath_) memo_[&w] = c;
        metPath_ = metPath_ || metBefore;
        return c;
    }

private:
    int32_t Measure(const Weapon& w) {
        float lifetime = 0, base = 0;
        switch (w.weaponType) {
        case WeaponType::MeleeSlash: {
            // The sweep covers 2 x halfArcLength at speedOfSwing degrees per physics step.
            float sweep = (2 * w.halfArcLength / w.speedOfSwing) * PhysicsStepSeconds();
            lifetime = w.speedOfSwing != 0 && std::isfinite(sweep) ? std::max(w.secondsToLive, sweep) : w.secondsToLive;
            base = (w.moveSpeed * m_.powerBudgetMovementScoreMult + w.playerDamage * m_.powerBudgetDamageScoreMult) +
                   w.knockback * m_.powerBudgetKnockbackScoreMult +
                   (w.radius + w.stabDistance) * m_.powerBudgetUtilityScoreMult;
            break;
        }
        case WeaponType::Projectile: {
            lifetime = w.secondsToLive;
            // Without drag the projectile flies at launch speed for its whole life.
            float reach = w.linearDrag != 0 ? w.launchVelocity / w.linearDrag : w.launchVelocity * w.secondsToLive;
            float stick = w.stickInFirstHit ? m_.powerBudgetStickInFirstHitMult : 1;
            base = (w.playerDamage * m_.powerBudgetDamageScoreMult + w.moveSpeed * m_.powerBudgetMovementScoreMult +
                    w.knockback * m_.powerBudgetKnockbackScoreMult + reach * m_.powerBudgetUtilityScoreMult) *
                   stick;
            break;
        }
        default: return 0;  // multiweapons: members and effects are not counted
        }
        // The size factor applies twice, as the formula has always done.
        float size = std::pow(w.sizeMultiplier, m_.powerBudgetSizeExponent);
        int32_t c = Saturate(std::ceil((base * size) * size));

        for (const auto& e : w.weaponEffects) {
            if (!e || !e->spawnWeapon) continue;
            switch (e->effectType) {
            case EffectType::Timed:
            case EffectType::OnHit:
            case EffectType::OnDeath: c = Add(c, Raw(*e->spawnWeapon)); break;
            case EffectType::Generated: {
                // A period of 0 fires once a physics step.
                float period = e->generationSpeed != 0 ? e->generationSpeed : PhysicsStepSeconds();
                float wait = e->startImmediately ? 0 : e->generationSpeed;
                // Not clamped: a first generation after the lifetime gives a negative count.
                int64_t n = Saturate(std::floor((lifetime - e->timeUntilEffect - wait) / period));
                c = Add(c, n * Raw(*e->spawnWeapon));
                break;
            }
            }
        }
        return c;
    }

    const PowerBudgetTuning& m_;
    std::vector<const Weapon*> path_;
    std::unordered_map<const Weapon*, int32_t> memo_;
    bool metPath_ = false;
};

}  // namespace

PowerBudgetTuning PowerBudgetTuning::Load() {
    PowerBudgetTuning t;
    auto j = platform::AssetStore::Get().LoadJson(kAssetPath);
    if (!j || !j->is_object()) {
        platform::LogWarningF("{} is missing; power uses weights of 1", kAssetPath);
        return t;
    }
    for (auto [key, out] : {std::pair{"powerBudgetDamageScoreMult", &t.powerBudgetDamageScoreMult},
                            {"powerBudgetMovementScoreMult", &t.powerBudgetMovementScoreMult},
                            {"powerBudgetKnockbackScoreMult", &t.powerBudgetKnockbackScoreMult},
                            {"powerBudgetUtilityScoreMult", &t.powerBudgetUtilityScoreMult},
                            {"powerBudgetSizeExponent", &t.powerBudgetSizeExponent},
                            {"powerBudgetStickInFirstHitMult", &t.powerBudgetStickInFirstHitMult}}) {
        if (!j->contains(key)) continue;
        if (auto v = combat::record_json::Float((*j)[key])) *out = *v;
        else platform::LogWarningF("{}: \"{}\" must be a finite number", kAssetPath, key);
    }
    return t;
}

int32_t CalculatePower(const Weapon& weapon, bool calculateRawPower, const PowerBudgetTuning& tuning) {
    PowerMeter meter(tuning);
    int32_t c = meter.Raw(weapon);
    if (calculateRawPower) return c;
    float cooldown = weapon.cooldown > 0.0001f ? weapon.cooldown : 0.0001f;
    return Saturate(std::ceil(static_cast<float>(c) / cooldown));
}

int32_t CalculatePower(const Weapon& weapon, bool calculateRawPower) {
    return CalculatePower(weapon, calculateRawPower, PowerBudgetTuning::Load());
}

}  // namespace wexo::itemcreator
