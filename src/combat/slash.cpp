/*
 * Moves a melee sweep along its arc each physics step and settles what happens to whatever it
 * touches. Load takes the weapon and hands over to SetUpSweep for the starting angles; from then
 * on FixedUpdate advances them and Place turns them into a position and rotation. Load uses the
 * components Awake found, so Awake has to run first for the artwork and weapon effects to be
 * applied. Until a weapon is loaded, the step, contact and destroy callbacks return at once.
 */
#include "combat/slash.h"

#include <cmath>

#include "combat/angle_utils.h"
#include "combat/fight_hooks.h"
#include "combat/player.h"
#include "combat/projectile.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"

namespace wexo::combat {

using namespace wexo::platform;

namespace {

double Now() { return Engine::Get().time.now(); }

bool HasTag(const GameObject* g, const char* tag) { return g && g->tag == tag; }

}  // namespace

void Slash::Awake() {
    spriteRenderer = gameObject()->GetComponent<SpriteRenderer>();
    effectManager = FindPart<WeaponEffectRunner>(gameObject());
}

void Slash::Load(std::shared_ptr<Weapon> w, GameObject* p) {
    if (!w) return;
    weapon = std::move(w);
    if (spriteRenderer) spriteRenderer->sprite = weapon->artwork;
    if (auto* shape = gameObject()->GetComponent<SpriteCollider2D>(); shape && weapon->artwork)
        shape->SetSprite(*weapon->artwork, false);
    float s = weapon->sizeMultiplier * Player::ItemScale();
    gameObject()->localScale = {weapon->flipX ? -s : s, s};
    // This is only the earliest end: FixedUpdate also waits for the sweep to finish.
    timeOfDie = static_cast<float>(Now() + weapon->secondsToLive);
    if (effectManager && !weapon->weaponEffects.empty()) {
        // Only a parent tagged Player lends its body to the weapon's effects; for others they get
        // null.
        Rigidbody2D* push = HasTag(p, "Player") ? p->GetComponent<Rigidbody2D>() : nullptr;
        effectManager->LoadWeaponEffects(weapon->weaponEffects, push);
    }
    SetUpSweep(p);
    whileAliveSoundEvent = Weapon::PlaySounds(gameObject(), *weapon);
}

// Starts one swing step inside the arc. With halfArcLength 60 and speedOfSwing 5, a CCW slash
// begins at -60 and is first placed at -55; the other direction begins at 60 and is placed at 55.
void Slash::SetUpSweep(GameObject* p) {
    const Weapon& w = *weapon;
    dirMult = w.slashType == SlashType::CCW ? 1 : -1;
    parent = p;
    // Anchored to something that is neither the hero nor an enemy (a projectile's effect), the slash rides
    // on it and goes with it.
    if (p && !HasTag(p, "Player") && !HasTag(p, "Enemy")) gameObject()->SetParent(p, true);
    // The rotation at load time gives the middle of the arc, so it must be read before Place
    // overwrites it.
    direction = AngleUtils::Direction(gameObject()->rotation());
    originalAngle = AngleUtils::GetAngle(direction) + static_cast<float>(w.arcOffset);
    currentAngle = -w.halfArcLength * static_cast<float>(dirMult);
    // The weapon's speed is per second: 10 with a step of 0.02 s gives 0.2 per step.
    stabSpeed = w.stabSpeed * Engine::Get().time.fixedDeltaTime;
    currentSpin = 0;
    currentAngle += w.speedOfSwing * static_cast<float>(dirMult);
    Place();
}

void Slash::FixedUpdate() {
    if (!weapon) return;
    const Weapon& w = *weapon;
    // Strictly past the end: an angle exactly on the end of the arc is not yet finished.
    if (!isFinishedSlash && (w.halfArcLength == 0 || std::fabs(currentAngle) > w.halfArcLength)) isFinishedSlash = true;
    // Both conditions count: a slow sweep outlives its time, and a finished one stays at its last
    // angle until the time is up.
    if (Now() > timeOfDie && isFinishedSlash) Destroy(gameObject());
    if (!isFinishedSlash) currentAngle += w.speedOfSwing * static_cast<float>(dirMult);
    // Tested before adding, so the last step may overshoot: a limit of 1 in steps of 0.3 ends at
    // 1.2.
    if (stabDistance < w.stabDistance) stabDistance += stabSpeed;
    if (w.rotationSpeed != 0) currentSpin += w.rotationSpeed;
    Place();
}

void Slash::Place() {
    const Weapon& w = *weapon;
    float theta = originalAngle + currentAngle;
    // A parent that is gone leaves the slash where it last was.
    if (GameObject* p = parent.get()) gameObject()->SetPosition(p->position() + AngleUtils::Direction(theta) * (w.radius + stabDistance));
    // Artwork drawn pointing up lies along the radius.
    gameObject()->SetRotation(currentSpin + theta - 90 + static_cast<float>(w.degreesRotated));
}

void Slash::OnTriggerEnter2D(Collider2D& other) {
    if (!weapon) return;
    const Weapon& w = *weapon;
    GameObject* o = other.gameObject();
    const std::string otherTag = o->tag;  // as it was when they met (a deflection may change it)
    if (effectManager) effectManager->ActivateOnHits(other);
    // The effects just activated may have destroyed either object.
    if (!IsAlive() || !o->IsAlive()) return;
    // Points from the other object to the slash, so -n drives the target away and +n drives the
    // wielder back.
    Vec2 d = gameObject()->position() - o->position();
    Vec2 n = d.Normalized();

    if (otherTag == "EnemyProjectile") {
        // The speed is kept and raised by 10, so 15 becomes 25. This has to precede
        // CheckIfStolenByPlayer, which judges the projectile by its new motion.
        if (auto* rb = o->GetComponent<Rigidbody2D>()) rb->SetVelocity(-n * (rb->velocity().Length() + 10));
        o->SetRotation(AngleUtils::GetQuaternion(-d));
        if (auto* p = o->GetComponent<Projectile>()) p->CheckIfStolenByPlayer(gameObject()->tag, weapon.get());
    } else if (otherTag == "Block") {
        if (auto* rb = o->GetComponent<Rigidbody2D>()) rb->SetVelocity(-n * 30);
    }
    if (otherTag != "EnemyProjectile" && otherTag != "Block" && otherTag != "Enemy") return;

    double now = Now();
    // Hits within the delay share one sound; the lowest float as starting value lets the first hit
    // sound.
    if (onHitSfxTime < now) {
        Weapon::PlayOnHitSound(gameObject(), w);
        onHitSfxTime = static_cast<float>(now + Weapon::onHitSfxDelay);
    }
    if (w.diesOnHit) Destroy(gameObject());
    // Only blocks and enemies push the wielder back, away from what was hit.
    if (!w.ignoreSelfKnockback && parent && otherTag != "EnemyProjectile")
        if (auto* rb = parent->GetComponent<Rigidbody2D>()) rb->SetVelocity(rb->velocity() + n * (w.knockback * 0.25f));
}

void Slash::OnDestroy() {
    if (!weapon) return;
    Weapon::PlayOnDeathSound(gameObject(), *weapon);
    Weapon::StopSoundsWhileAlive(gameObject(), weapon.get(), whileAliveSoundEvent);
}

}  // namespace wexo::combat
