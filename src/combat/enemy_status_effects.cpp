// The status effects running on an enemy: applying one (its box, the stun's delay, the rim in its colour),
// and each frame the boxes' timers, the ends of effects and the burn ticks.
#include <algorithm>

#include "combat/enemy.h"
#include "combat/status_effect.h"
#include "combat/status_effect_box_manager.h"
#include "platform/core/engine.h"
#include "platform/core/templates.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/graphic.h"

namespace wexo::combat {

using namespace wexo::platform;
using StatusType = StatusEffect::EffectType;

namespace {

double Now() { return Engine::Get().time.now(); }

Material MaterialOf(const StatusEffect& e) {
    Material m = Material::Load(e.effectMaterial.empty() ? "Materials/StatusOutline" : e.effectMaterial);
    m.SetColor("_OutlineColor", e.materialColour);
    return m;
}

}  // namespace

void Enemy::ApplyStatusEffect(const std::shared_ptr<StatusEffect>& e) {
    const double now = Now();
    StatusEffectInstance inst;
    inst.effect = e;
    inst.startTime = now;
    inst.endTime = now + e->duration;
    if (GameObject* bar = statusEffectBar.get()) {
        if (GameObject* box = Instantiate(statusEffectBoxTemplate, bar)) {
            box->SetAsLastSibling();
            if (auto* m = box->GetComponent<StatusEffectBoxManager>()) {
                if (m->statusEffectIndicatorImg) m->statusEffectIndicatorImg->sprite = e->effectImage;
                m->SetLocalScale();
                inst.boxManager = m;
            }
        }
    }
    switch (e->effectType) {
    case StatusType::Burn: inst.nextTickTime = now + e->burnTickRate; break;
    case StatusType::Stun: {
        // Only the part of the new stun beyond those already running delays the enemy; a shorter stun inside
        // a longer one adds nothing (it never brings the next push closer).
        double t = now;
        for (const auto& s : statusEffects)
            if (s.effect && s.effect->effectType == StatusType::Stun) t = std::max(t, s.endTime);
        double extra = std::max(0.0, inst.endTime - t);
        movementCooldown += extra;
        attackCooldown += extra;
        break;
    }
    case StatusType::Slow: break;  // read while it runs (SlowFactor)
    }
    if (spriteRenderer) spriteRenderer->SetMaterial(MaterialOf(*e));
    statusEffects.push_back(std::move(inst));
}

void Enemy::RunStatusEffects() {
    const double now = Now();
    for (size_t k = statusEffects.size(); k-- > 0;) {
        StatusEffectInstance& inst = statusEffects[k];
        const StatusEffect& e = *inst.effect;
        if (StatusEffectBoxManager* box = inst.boxManager.get(); box && box->statusEffectBoxImg)
            box->statusEffectBoxImg->fillAmount = e.duration > 0 ? Clamp01(static_cast<float>((inst.endTime - now) / e.duration)) : 0;
        bool ended = now > inst.endTime;
        // A burn ticks on the frame it ends too; at most one tick a frame.
        if (e.effectType == StatusType::Burn && now > inst.nextTickTime) {
            LoseHealth(e.burnDamage);
            inst.nextTickTime += e.burnTickRate;
        }
        if (ended) {
            if (StatusEffectBoxManager* box = inst.boxManager.get()) Destroy(box->gameObject());
            statusEffects.erase(statusEffects.begin() + static_cast<std::ptrdiff_t>(k));
            ShowNewestMaterial();
        }
    }
}

void Enemy::ShowNewestMaterial() {
    if (!spriteRenderer) return;
    if (statusEffects.empty()) spriteRenderer->SetMaterial(defaultSpriteMaterial);
    else spriteRenderer->SetMaterial(MaterialOf(*statusEffects.back().effect));
}

float Enemy::SlowFactor() const {
    // The strongest slow running counts; slows do not stack.
    float factor = 1;
    for (const auto& s : statusEffects)
        if (s.effect && s.effect->effectType == StatusType::Slow && s.effect->slowFactor > 0)
            factor = std::min(factor, s.effect->slowFactor);
    return factor;
}

}  // namespace wexo::combat
