#pragma once
// An enemy of a level. It fades in and counts itself into the fight, waits until it is aggravated (by a
// trigger of the level, or at once when it spawns aggravated), then faces the hero, pushes itself towards
// him at intervals and, if its kind is Ranged, shoots at him. The hero's slashes, projectiles and blocks
// hurt and push it (one spawned weapon object at most once per hitTimeDelay) and bring their status effects:
// stuns delay its next push and shot, slows weaken its pushes and space out its shots, burns take health
// at every tick; each shows as a box under its health bar and as a coloured rim. When its health is gone it
// drops items, fades out and uncounts itself. Touching the hero costs him a heart (see Player).
//
// Made by SpawnEnemy (enemy_factory.h) from the template "Enemy": a sprite, a dynamic body with a solid core
// against walls, and the world-space canvas "HealthBarCanvas" with the "HealthBar" slider and the
// "StatusEffectBar" of status boxes.
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/enemy_info.h"
#include "combat/fight_hooks.h"
#include "platform/core/component.h"
#include "platform/core/multicast.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/render/material.h"

namespace wexo::platform {
class Collider2D;
class PolygonCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}
namespace wexo::platform::ui {
class Animator;
class Slider;
}

namespace wexo::combat {

struct StatusEffect;
struct Weapon;
class StatusEffectBoxManager;

struct StatusEffectInstance {
    std::shared_ptr<StatusEffect> effect;
    double startTime = 0, endTime = 0, nextTickTime = 0;
    platform::Ref<StatusEffectBoxManager> boxManager;
};

class Enemy : public platform::Behaviour, public EnemyContact {
public:
    static constexpr float dieSpeed = 0.05f;  // alpha lost per frame while dying
    static constexpr float spawnTime = 3;     // the fade-in adds 0.1 / spawnTime alpha every 0.1 / spawnTime s
    static constexpr float sfxOnHitDelay = 1;
    static constexpr platform::Vec2 lookLeftVector{-1, 1};  // the pictures face left: mirrored to look right
    static constexpr platform::Vec2 lookRightVector{1, 1};
    static constexpr float kAttackPoseSeconds = 0.3f;
    static constexpr float kMovingSpeed = 1.3f;  // faster than this shows the moving pose

    std::string projectile;  // template of its shots ("EnemyProjectile")
    std::shared_ptr<const EnemyInfo> enemyInfo;
    platform::Ref<platform::ui::Slider> healthBar;
    platform::SpriteRenderer* spriteRenderer = nullptr;
    platform::Rigidbody2D* rb2d = nullptr;
    platform::Collider2D* collider2d = nullptr;  // the solid core (against walls and other bodies)
    std::string itemDropTemplate;                // template of one drop ("ItemDrop")
    platform::Ref<platform::GameObject> player;
    bool isAggrod = false;
    platform::Ref<platform::ui::Animator> canvasAnimator;  // gets the trigger "GetAggrod"
    bool spawnAggrod = false;
    double movementCooldown = 0, attackCooldown = 0;  // game time of the next push and shot
    double sfxOnHitTime = std::numeric_limits<double>::lowest();
    float currentHealth = 0;
    platform::PolygonCollider2D* enemyCollider = nullptr;  // its trigger area, added when started
    bool isDying = false, isSpawning = true, isAttacking = false;
    float hitTimeDelay = 0.25f;
    std::vector<StatusEffectInstance> statusEffects;  // oldest first
    platform::Ref<platform::GameObject> statusEffectBar;
    std::string statusEffectBoxTemplate;
    bool enemyIsCounted = false;
    platform::Material defaultSpriteMaterial;  // while no status effect runs
    // The object under which its shots and drops are placed (its level, or the test stage's container).
    platform::Ref<platform::GameObject> spawnContainer;

    // After every loss of health (the amount), burns included.
    platform::Multicast<float> onDamaged;

    void AggroEnemy();
    void KnockBack(platform::Vec2 direction) override;
    float AttackKnockBackPlayer() const override;
    const EnemyInfo* GetEnemyInfo() const { return enemyInfo.get(); }
    // Hit by a weapon through one spawned object (a slash, a projectile); nothing while that object's hit
    // interval runs.
    void GetHit(const Weapon& w, const platform::GameObject& weaponObject);
    void ApplyStatusEffect(const std::shared_ptr<StatusEffect>& e);
    void LoseHealth(float amount);
    // The health now, shown on the bar (no onDamaged).
    void SetHealth(float health);
    // The movement force and shot rate multiplier of the slows now running (1 without one).
    float SlowFactor() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnDestroy() override;

private:
    struct HitTime {
        std::weak_ptr<platform::LifeToken> object;  // keeps the key from being reused while listed
        double until = 0;
    };
    void LoadKind();
    void RunStatusEffects();
    void ShowNewestMaterial();
    void Face(platform::Vec2 d);
    void ChoosePose();
    void Move(platform::Vec2 d);
    void Attack(platform::Vec2 d);
    void DropItems();
    void HitByProjectile(platform::GameObject& other, platform::Vec2 n);
    platform::Routine FadeIn();
    platform::Routine FadeOut();
    platform::Routine AttackPose();
    std::map<const platform::LifeToken*, HitTime> weaponInstanceIdHitTimes_;
    platform::RoutineHandle attackPose_;
    bool started_ = false;
};

}  // namespace wexo::combat
