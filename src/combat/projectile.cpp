/*
 * Carries one shot from launch to removal. Load gives it a weapon and launches it; until then the
 * physics step, the contacts and the destruction handler do nothing. FixedUpdate spins it and ends
 * it when its time is up, while OnTriggerEnter2D changes its velocity, may hand an enemy's shot to
 * the player's side, and may destroy it. In collisions the weapon's knockback serves as the mass.
 */
#include "combat/projectile.h"

#include "combat/angle_utils.h"
#include "combat/fight_hooks.h"
#include "combat/player.h"
#include "combat/slash.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"

namespace wexo::combat {

using namespace wexo::platform;

namespace {

double Now() { return Engine::Get().time.now(); }

// Pairs in which this projectile (first) exchanges speed with the other (second); in every other pairing
// the other side handles it, if anyone does.
bool Exchanges(const std::string& own, const std::string& other) {
    // Each pair is listed in one order only. If the reverse order were accepted too, both sides
    // could handle the same contact and exchange their speeds twice.
    return (own == "Projectile" && other == "EnemyProjectile") || (own == "Block" && other == "Projectile") ||
           (own == "Block" && other == "EnemyProjectile");
}

}  // namespace

void Projectile::Awake() {
    rb2d = gameObject()->GetComponent<Rigidbody2D>();
    spriteRenderer = gameObject()->GetComponent<SpriteRenderer>();
    effectManager = FindPart<WeaponEffectRunner>(gameObject());
}

void Projectile::Start() { isSpinning = true; }

void Projectile::Load(std::shared_ptr<Weapon> w, Vec2 direction, bool ignoreStartVelocity) {
    if (!w) return;
    weapon = std::move(w);
    const Weapon& wp = *weapon;
    if (spriteRenderer) spriteRenderer->sprite = wp.artwork;
    if (auto* shape = gameObject()->GetComponent<SpriteCollider2D>(); shape && wp.artwork) shape->SetSprite(*wp.artwork, wp.rotationSpeed != 0);
    if (rb2d) rb2d->SetLinearDrag(wp.linearDrag);
    // The spawn already faces the direction; the artwork's own turn comes on top.
    gameObject()->SetRotation(wp.staysUpright ? 0.0f : gameObject()->rotation() + static_cast<float>(wp.degreesRotated));
    float s = wp.sizeMultiplier * Player::ItemScale();
    // Flipping negates only x: a size of 2 with an item scale of 1.5 gives (-3, 3).
    gameObject()->localScale = {wp.flipX ? -s : s, s};
    if (effectManager && !wp.weaponEffects.empty()) effectManager->LoadWeaponEffects(wp.weaponEffects, nullptr);
    // When the start velocity is ignored, the position and velocity the object already has are
    // left alone.
    if (!ignoreStartVelocity) {
        Vec2 d = direction.Normalized();
        // The shot is moved clear of its origin first. With spawnDistance 0.5, launchVelocity 10
        // and direction (0, 3), it starts 0.5 higher and flies at (0, 10).
        gameObject()->SetPosition(gameObject()->position() + d * wp.spawnDistance);
        originalVelocity = d * wp.launchVelocity;
        if (rb2d) rb2d->SetVelocity(originalVelocity);
    }
    whileAliveSoundEvent = Weapon::PlaySounds(gameObject(), wp);
    dieTime_ = Now() + wp.secondsToLive;
}

void Projectile::FixedUpdate() {
    if (!weapon) return;
    // The small tolerance lets a physics step that falls just short of the end time through
    // rounding still count as having reached it.
    if (Now() >= dieTime_ - 1e-6) {
        Destroy(gameObject());
        return;
    }
    // The speed is an angle per physics step, not per second: a value of 5 turns the shot by 50 in
    // ten steps.
    if (isSpinning && weapon->rotationSpeed != 0)
        gameObject()->SetRotation(gameObject()->rotation() + weapon->rotationSpeed);
}

void Projectile::ChangeDirection(Vec2 d) {
    if (!weapon || weapon->staysUpright) return;
    gameObject()->SetRotation(AngleUtils::GetQuaternion(d) + static_cast<float>(weapon->degreesRotated));
}

void Projectile::CheckIfStolenByPlayer(const std::string& weaponTag, const Weapon*) {
    if (gameObject()->tag != "EnemyProjectile") return;
    if (weaponTag != "Projectile" && weaponTag != "Block" && weaponTag != "Slash") return;
    // Stolen means turned by more than a right angle from the launch, so the new velocity must be
    // set before this is called. Launched at (-10, 0) and now flying at (3, 4), the product is -30
    // and the shot changes sides; at (0, 5) it is 0 and it does not.
    if (!rb2d || Vec2::Dot(rb2d->velocity(), originalVelocity) >= 0) return;
    gameObject()->tag = "Projectile";
    if (spriteRenderer) spriteRenderer->AddMaterial(stolenProjectileShader);
}

void Projectile::OnTriggerEnter2D(Collider2D& other) {
    if (!weapon) return;
    GameObject* self = gameObject();
    GameObject* o = other.gameObject();
    // Copied because CheckIfStolenByPlayer can change a tag during the exchange below.
    const std::string ownTag = self->tag;  // as it was when they met
    const std::string otherTag = o->tag;
    if (effectManager) effectManager->ActivateOnHits(other);
    // Checked after the effects have run, since they may have destroyed either object.
    if (!IsAlive() || !o->IsAlive() || !rb2d) return;

    if (ownTag == "Projectile" && otherTag == "Slash") {
        if (auto* slash = o->GetComponent<Slash>(); slash && slash->weapon && slash->weapon->collidesWithPlayerProjectiles)
            rb2d->SetVelocity((self->position() - o->position()).Normalized() * slash->weapon->knockback);
    }

    if (Exchanges(ownTag, otherTag)) {
        auto* b = o->GetComponent<Projectile>();
        if (b && b->rb2d && b->weapon) {
            // All four values are read before either velocity is written, because each result
            // depends on both old velocities.
            Vec2 vA = rb2d->velocity(), xA = self->position(), vB = b->rb2d->velocity(), xB = o->position();
            float mA = weapon->knockback, mB = b->weapon->knockback;
            Vec2 vA2 = AngleUtils::CalculateFinalVelocity(vA, mA, xA, vB, mB, xB);
            Vec2 vB2 = AngleUtils::CalculateFinalVelocity(vB, mB, xB, vA, mA, xA);
            rb2d->SetVelocity(vA2);
            if (weapon->changeDirectionOnHit) ChangeDirection(vA2);
            b->rb2d->SetVelocity(vB2);
            b->ChangeDirection(vB2);
            b->CheckIfStolenByPlayer(ownTag);
        }
    }

    if (otherTag == "Wall" && !other.isTrigger) {
        // A bounce off a resting heavy mass where the wall was nearest a step ago, when the shot was still
        // outside (a long wall's centre would send shots sideways along it), and only while moving towards
        // it, so touching two wall blocks in one step does not bounce twice, back into the wall.
        Vec2 v = rb2d->velocity();
        // Steps back one physics step: at x 5 with speed 10 and a step of 0.02, the shot was at
        // 4.8. With the wall nearest at 5.1 the offset is -0.3, the product below is negative, and
        // it bounces.
        Vec2 before = self->position() - v * Engine::Get().time.fixedDeltaTime;
        Vec2 w = other.ClosestPoint(before).value_or(o->position());
        if (Vec2::Dot(v, before - w) < 0)
            rb2d->SetVelocity(AngleUtils::CalculateFinalVelocity(v, weapon->knockback, before, {}, kWallMass, w));
    }

    // Walls, slashes and other objects stop here: they neither play the hit sound nor use up the
    // shot.
    if (otherTag != "EnemyProjectile" && otherTag != "Block" && otherTag != "Enemy") return;
    double now = Now();
    if (onHitSfxTime < now) {
        Weapon::PlayOnHitSound(self, *weapon);
        // Holds the next moment a hit may sound, so a shot passing through several targets at once
        // plays the sound once.
        onHitSfxTime = static_cast<float>(now + Weapon::onHitSfxDelay);
    }
    if (weapon->diesOnHit) Destroy(self);
}

void Projectile::OnDestroy() {
    if (!weapon) return;
    // Runs for a shot that expired as well as for one destroyed by a hit, so both end with the
    // death sound.
    Weapon::PlayOnDeathSound(gameObject(), *weapon);
    Weapon::StopSoundsWhileAlive(gameObject(), weapon.get(), whileAliveSoundEvent);
}

}  // namespace wexo::combat
