/*
 * Runs an enemy from its first frame to its removal. Start copies the kind's values to the body,
 * the bar and a new trigger area, then begins the fade-in, which ends by enabling that area,
 * counting the enemy in FightFlow and perhaps aggravating it. After that Update runs status
 * effects, facing, pose, pushes and shots, while trigger contacts pass through GetHit to
 * LoseHealth. A hit does not kill by itself: Update finds the health gone, drops the items once
 * and starts the fade-out that destroys the object.
 */
#include "combat/enemy.h"

#include <algorithm>
#include <cmath>

#include "combat/angle_utils.h"
#include "combat/enemy_drops.h"
#include "combat/player.h"
#include "combat/projectile.h"
#include "combat/slash.h"
#include "combat/weapon.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/templates.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/log.h"
#include "platform/ui/animator.h"
#include "platform/ui/slider.h"

namespace wexo::combat {

using namespace wexo::platform;
namespace audio = platform::audio;

namespace {

double Now() { return Engine::Get().time.now(); }

bool Known(const std::string& path) { return !path.empty() && audio::Audio().IsEventKnown(path); }

// The hero: the one Player, or any object tagged "Player" in the loaded scenes.
GameObject* FindHero() {
    if (Player::instance) return Player::instance->gameObject();
    auto find = [](auto&& self, GameObject* g) -> GameObject* {
        if (g->tag == "Player" && g->activeInHierarchy()) return g;
        for (GameObject* c : g->children())
            if (GameObject* found = self(self, c)) return found;
        return nullptr;
    };
    for (const auto& scene : Engine::Get().scenes.loadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (GameObject* hero = find(find, root)) return hero;
    return nullptr;
}

}  // namespace

void Enemy::Awake() {
    if (!spriteRenderer) spriteRenderer = gameObject()->GetComponent<SpriteRenderer>();
    if (!rb2d) rb2d = gameObject()->GetComponent<Rigidbody2D>();
}

// The kind must be set before this runs. LoadKind comes before FadeIn because the end of the fade
// enables the collider that LoadKind adds. The hero is looked up this once; while `player` is
// empty, Update neither turns, pushes nor shoots.
void Enemy::Start() {
    started_ = true;
    statusEffects.clear();
    if (!enemyInfo) {
        LogErrorF("{} has no enemy kind; it is removed", gameObject()->name);
        Destroy(gameObject());
        return;
    }
    LoadKind();
    player = FindHero();
    StartCoroutine(FadeIn());
}

void Enemy::LoadKind() {
    const EnemyInfo& kind = *enemyInfo;
    if (spriteRenderer) spriteRenderer->sprite = kind.idle;
    currentHealth = static_cast<float>(kind.health);
    if (ui::Slider* bar = healthBar.get()) {
        bar->maxValue = static_cast<float>(kind.health);
        bar->SetValueWithoutNotify(currentHealth);
    }
    if (rb2d) {
        rb2d->SetLinearDrag(kind.drag);
        rb2d->SetMass(kind.mass);
    }
    // The hit area takes its outline from the idle picture, and ChoosePose later changes the
    // picture but not this outline. It stays off until FadeIn ends.
    enemyCollider = gameObject()->AddComponent<PolygonCollider2D>();
    enemyCollider->isTrigger = true;
    if (kind.idle) enemyCollider->SetShapeFromSprite(*kind.idle);
    enemyCollider->SetEnabled(false);
}

// --- fading in and out -------------------------------------------------------------------------------------

Routine Enemy::FadeIn() {
    // With spawnTime 3 a step is about 0.033, used both as the alpha added and as the seconds
    // waited. The fade therefore takes about one second whatever spawnTime is; a larger value only
    // makes the steps finer.
    constexpr float kStep = 0.1f / spawnTime;
    Color fade = Color::White().WithAlpha(0);
    while (fade.a <= 1) {
        fade.a += kStep;
        if (spriteRenderer) spriteRenderer->color = fade.WithAlpha(std::min(fade.a, 1.0f));
        co_await WaitSeconds{kStep};
    }
    isSpawning = false;
    if (enemyCollider) enemyCollider->SetEnabled(true);
    // Remembering that it was counted lets OnDestroy undo exactly this one count; an enemy removed
    // during the fade-in was never added.
    if (FightFlow::instance) {
        FightFlow::instance->IncrementEnemyCount();
        enemyIsCounted = true;
    }
    if (spawnAggrod || (FightFlow::instance && FightFlow::instance->AggroOnSpawn())) AggroEnemy();
}

// Fades by frames, not by seconds: at 0.05 a frame, alpha goes from 1 to 0.95, then 0.9, and is
// gone after about 20 frames. The loop tests the sprite's own alpha, so an enemy without a sprite
// is destroyed at once.
Routine Enemy::FadeOut() {
    Color fade = Color::White();
    while (spriteRenderer && spriteRenderer->color.a >= 0.01f) {
        fade.a -= dieSpeed;
        spriteRenderer->color = fade.WithAlpha(std::max(fade.a, 0.0f));
        co_await NextFrame{};
    }
    Destroy(gameObject());
}

void Enemy::OnDestroy() {
    if (enemyIsCounted && FightFlow::instance) FightFlow::instance->DecrementEnemyCount();
    enemyIsCounted = false;
}

// --- each frame ----------------------------------------------------------------------------------------------

void Enemy::Update() {
    // Start gives the health, so before it has run the 0 in currentHealth must not be taken for
    // death.
    if (!started_ || !enemyInfo) return;
    if (currentHealth <= 0 || isDying) {
        if (!isDying) {
            isDying = true;
            if (enemyCollider) enemyCollider->SetEnabled(false);
            DropItems();
            StartCoroutine(FadeOut());
        }
        return;
    }
    if (isSpawning) return;
    RunStatusEffects();
    if (currentHealth <= 0) return;  // a burn took the last of it: it dies on the next frame
    gameObject()->localRotation = 0;
    if (!isAggrod) return;
    GameObject* hero = player.get();
    if (!hero) return;
    Vec2 d = (hero->position() - gameObject()->position()).Normalized();
    Face(d);
    ChoosePose();
    Move(d);
    if (enemyInfo->enemyType == EnemyType::Ranged) Attack(d);
}

void Enemy::AggroEnemy() {
    if (isAggrod) return;
    isAggrod = true;
    if (ui::Animator* a = canvasAnimator.get()) a->SetTrigger("GetAggrod");
}

void Enemy::Face(Vec2 d) {
    // The pictures face left: looking to the right is the mirror image. The health bar's canvas is mirrored
    // with it so that it reads the right way (and keeps one size whatever the kind's size).
    Vec2 look = d.x >= 0 ? lookLeftVector : lookRightVector;
    // The canvas is a child, so its scale multiplies with the enemy's. At size 2 and looking
    // right, the enemy gets (-2, 2) and the canvas (-0.5, 0.5); together they give (1, 1),
    // unmirrored and at normal size.
    float size = enemyInfo->sizeMultiplier;
    gameObject()->localScale = look * size;
    if (ui::Slider* bar = healthBar.get())
        if (GameObject* canvas = bar->gameObject()->parent(); canvas && canvas != gameObject())
            canvas->localScale = look * (1 / size);
}

// Attacking is preferred to moving and moving to idle; a kind without the preferred picture falls
// through to the next one.
void Enemy::ChoosePose() {
    if (!spriteRenderer) return;
    const EnemyInfo& kind = *enemyInfo;
    SpritePtr pose = kind.idle;
    if (isAttacking && kind.attacking) pose = kind.attacking;
    else if (rb2d && rb2d->velocity().Length() > kMovingSpeed && kind.moving) pose = kind.moving;
    spriteRenderer->sprite = pose;
}

// Each push sets the time of the next. A slow factor of 0.5 halves the force but leaves the
// interval between pushes as it is.
void Enemy::Move(Vec2 d) {
    double now = Now();
    if (now < movementCooldown || !rb2d) return;
    movementCooldown = now + enemyInfo->movementCooldown;
    rb2d->AddForce(d * (enemyInfo->movementForce * SlowFactor()));
}

// The time of the next shot is set before the copy is made, so a failed copy also waits out the
// cooldown instead of being retried each frame. Dividing by the slow factor lengthens the wait: a
// cooldown of 2 at a factor of 0.5 becomes 4.
void Enemy::Attack(Vec2 d) {
    double now = Now();
    const auto& shot = enemyInfo->projectile;
    if (now < attackCooldown || !shot) return;
    if (enemyInfo->attacking) {
        // The previous pose routine is stopped first, or its end would clear isAttacking in the
        // middle of the new pose.
        attackPose_.Stop();
        attackPose_ = StartCoroutine(AttackPose());
    }
    // A slow spaces the shots out.
    attackCooldown = now + shot->cooldown / SlowFactor();
    GameObject* container = spawnContainer ? spawnContainer.get() : gameObject()->parent();
    GameObject* go = Instantiate(projectile, container);
    if (!go) return;
    go->SetPosition(gameObject()->position());
    go->SetRotation(AngleUtils::GetQuaternion(d));
    if (auto* p = go->GetComponent<Projectile>()) p->Load(shot, d, false);
}

Routine Enemy::AttackPose() {
    isAttacking = true;
    co_await WaitSeconds{kAttackPoseSeconds};
    isAttacking = false;
}

void Enemy::KnockBack(Vec2 direction) {
    if (rb2d && enemyInfo) rb2d->SetVelocity(direction * enemyInfo->attackKnockBackSelf);
}

float Enemy::AttackKnockBackPlayer() const { return enemyInfo ? enemyInfo->attackKnockBackPlayer : 0; }

// --- being hit ---------------------------------------------------------------------------------------------

void Enemy::OnTriggerEnter2D(Collider2D& other) {
    if (!enemyInfo || isDying || isSpawning) return;
    GameObject* o = other.gameObject();
    const std::string tag = o->tag;
    Vec2 n = (gameObject()->position() - o->position()).Normalized();
    if (tag == "Projectile" || tag == "Block") {
        HitByProjectile(*o, n);
    } else if (tag == "Slash") {
        auto* slash = o->GetComponent<Slash>();
        if (!slash || !slash->weapon) return;
        // The push comes before GetHit, so it is given even while the slash's hit interval keeps
        // it from hurting. Knockback 6 with a factor of 0.5 gives a speed of 3.
        if (rb2d) rb2d->SetVelocity(n * (slash->weapon->knockback * enemyInfo->slashKnockbackFactor));
        GetHit(*slash->weapon, *o);
    }
    // Any other tag does nothing here: enemies' own shots pass through them.
}

void Enemy::HitByProjectile(GameObject& other, Vec2 n) {
    auto* p = other.GetComponent<Projectile>();
    if (!p || !p->weapon || !p->rb2d) return;
    std::shared_ptr<Weapon> keep = p->weapon;  // the hit may end the projectile
    const Weapon& w = *keep;
    Rigidbody2D* b = p->rb2d;
    Vec2 vB = b->velocity(), vSelf = rb2d ? rb2d->velocity() : Vec2{};
    Vec2 xSelf = gameObject()->position(), xP = other.position();
    Vec2 vE, vP;
    if (w.useOldCollision) {
        // Scales the knockback by how much of the launch speed is left: launched at 10 and now at
        // 5, a knockback of 4 pushes the enemy at 2, while the projectile goes back along the
        // contact line at its 5.
        float speed = vB.Length();
        // A weapon launched at no speed hits at its own speed's worth (a ratio of 1) instead of dividing by 0.
        float ratio = w.launchVelocity != 0 ? speed / w.launchVelocity : 1.0f;
        vE = n * (w.knockback * ratio);
        vP = -n * speed;
    } else {
        // The weapon's knockback is passed where the enemy's mass stands for the other body, so it
        // serves as the projectile's mass.
        vE = AngleUtils::CalculateFinalVelocity(vSelf, enemyInfo->mass, xSelf, vB, w.knockback, xP);
        vP = AngleUtils::CalculateFinalVelocity(vB, w.knockback, xP, vSelf, enemyInfo->mass, xSelf);
    }
    if (rb2d) rb2d->SetVelocity(vE);
    if (w.stickInFirstHit) {
        // It rides on the enemy until its lifetime ends or the enemy goes.
        other.SetParent(gameObject(), true);
        p->StopSpinning();
        p->ChangeDirection(vE);
        // Without colliders the stuck projectile makes no further contacts. Its pointer is cleared
        // because the body is destroyed, and a null body makes this method return early.
        for (auto* c : other.GetComponents<Collider2D>()) c->SetEnabled(false);
        Destroy(b);
        p->rb2d = nullptr;
    } else {
        b->SetVelocity(vP);
        if (w.changeDirectionOnHit) p->ChangeDirection(vP);
    }
    GetHit(w, other);
}

// Hits are listed by the object's life token, so two shots of one weapon hurt independently. With
// a delay of 0.25, a hit at 10 blocks that object until 10.25, and one at exactly 10.25 counts. A
// refused hit brings no sound, effect or damage.
void Enemy::GetHit(const Weapon& w, const GameObject& weaponObject) {
    double now = Now();
    const LifeToken* id = weaponObject.lifeToken().get();
    if (auto it = weaponInstanceIdHitTimes_.find(id); it != weaponInstanceIdHitTimes_.end() && !it->second.object.expired() &&
                                                      now < it->second.until)
        return;  // one spawned weapon object hurts an enemy at most once per hitTimeDelay
    if (Known(w.sfxOnHit)) audio::Audio().PlayOneShot(w.sfxOnHit);
    if (Known(enemyInfo->sfxOnHit) && now > sfxOnHitTime) {
        sfxOnHitTime = now + sfxOnHitDelay;
        // The sound follows the enemy through a Ref, not `this`, so once the enemy is gone it gets
        // no position instead of reading a destroyed object.
        Ref<GameObject> self(gameObject());
        audio::Audio().PlayOneShotAttached(enemyInfo->sfxOnHit, [self]() -> std::optional<Vec2> {
            if (self) return self->position();
            return std::nullopt;
        });
    }
    for (const auto& e : w.statusEffects)
        if (e) ApplyStatusEffect(e);
    LoseHealth(w.playerDamage);
    // Forget the objects that are gone or whose interval has passed, so the list stays short.
    std::erase_if(weaponInstanceIdHitTimes_, [now](const auto& entry) { return entry.second.object.expired() || entry.second.until <= now; });
    weaponInstanceIdHitTimes_[id] = {weaponObject.lifeToken(), now + hitTimeDelay};
}

// An amount of 0 is no loss, so listeners are not called. Health may end below 0, which Update
// treats like 0.
void Enemy::LoseHealth(float amount) {
    if (amount == 0) return;
    SetHealth(currentHealth - amount);
    onDamaged.Invoke(amount);
}

void Enemy::SetHealth(float health) {
    currentHealth = health;
    if (ui::Slider* bar = healthBar.get()) bar->SetValueWithoutNotify(currentHealth);
}

// --- dying ---------------------------------------------------------------------------------------------------

void Enemy::DropItems() {
    GameObject* container = spawnContainer ? spawnContainer.get() : gameObject()->parent();
    for (const std::string& id : RollDrops(*enemyInfo))
        SpawnItemDrop(itemDropTemplate, gameObject()->position(), id, container);
}

}  // namespace wexo::combat
