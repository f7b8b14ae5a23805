// Enemies: fading in and out with the trigger area off, counting in the fight, aggravation, the hit
// interval per weapon object, the exchanges with projectiles (the old one with its undefined case, the
// elastic one, sticking), stun arithmetic, the slow rule, status boxes and materials, burns that kill, the
// drop walk and drops, ranged shots and facing.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/enemy.h"
#include "combat/enemy_drops.h"
#include "combat/enemy_factory.h"
#include "combat/item_drop.h"
#include "combat/item_package.h"
#include "combat/status_effect.h"
#include "fight_fixture.h"
#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/animator.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

using namespace wexo;
using combat::Enemy;
using combat::EnemyInfo;
using combat::StatusEffect;
using combat::Weapon;
using combat::WeaponType;
using fixtures::MakeWeapon;
using platform::GameObject;
using platform::Ref;
using platform::Vec2;

namespace {

// The fight's counters, standing in for the fight flow.
struct CountingFight : combat::FightFlow {
    int enemies = 0;
    // The fixture holds this as a member, so it is registered before SetUp runs and an enemy
    // spawned by a test already finds a counter.
    CountingFight() { instance = this; }
    void WinLevel() override {}
    void LoseLevel() override {}
    void IncrementEnemyCount() override { ++enemies; }
    void DecrementEnemyCount() override { --enemies; }
};

// A new kind for every call, so a test can change its own without touching another's. `adjust`
// runs last and can override any default set here.
std::shared_ptr<EnemyInfo> Kind(const std::function<void(EnemyInfo&)>& adjust = {}) {
    auto k = std::make_shared<EnemyInfo>();
    k->name = "Blob";
    k->idle = k->moving = fixtures::SquareArtwork();
    // Ten points let the tests read hits of 1 straight off the health: 9, 8, 7.
    k->health = 10;
    k->mass = 1;
    k->movementCooldown = 1;
    // The slow test relies on this figure: 100 on a mass of 1 for one 0.02 s step gives 2 units a
    // second.
    k->movementForce = 100;
    if (adjust) adjust(*k);
    return k;
}

// Burn rate and damage keep the defaults of StatusEffect; a test that depends on them sets them on
// the returned effect before applying it.
std::shared_ptr<StatusEffect> Status(StatusEffect::EffectType type, float duration, platform::Color colour = platform::Color::White()) {
    auto s = std::make_shared<StatusEffect>();
    s->effectType = type;
    s->duration = duration;
    s->effectMaterial = "Materials/StatusOutline";
    s->materialColour = colour;
    return s;
}

class EnemyTest : public fixtures::FightTest {
protected:
    // The base comes first because it loads the scene and registers the templates that everything
    // made here needs. The hero stands 5 units left of the origin, where enemies spawn by default,
    // so "towards the hero" means a negative x.
    void SetUp() override {
        FightTest::SetUp();
        hero = GameObject::Create("Hero");
        hero->tag = "Player";
        hero->localPosition = {-5, 0};
        level = GameObject::Create("Level");
    }
    // The base destroys the engine's objects while the counter is still registered. The static
    // pointer is cleared after that, since it points into this fixture and would otherwise outlive
    // it.
    void TearDown() override {
        FightTest::TearDown();
        combat::FightFlow::instance = nullptr;
    }
    // The enemy comes back still fading in, with its collider off. It belongs to `level`, which is
    // also where the tests look for its drops and shots.
    Enemy* Spawn(std::shared_ptr<const EnemyInfo> kind, bool aggro = false, Vec2 at = {}) {
        return combat::SpawnEnemy(std::move(kind), at, aggro, level);
    }
    // Spawned and faded in: 31 waits of a thirtieth of a second, two 0.02 s frames each.
    Enemy* Ready(std::shared_ptr<const EnemyInfo> kind, bool aggro = false, Vec2 at = {}) {
        Enemy* e = Spawn(std::move(kind), aggro, at);
        // The fade takes 62 frames, so 64 leave a frame or two in which an aggravated enemy can
        // already act. The shooting test counts on that.
        Step(64);
        return e;
    }
    // Each call gives a separate object of the same weapon, which is what the hit interval is
    // tested against. `at(0)` throws if nothing was loaded, so a failed load cannot pass
    // unnoticed.
    GameObject* SlashObject(const std::shared_ptr<Weapon>& w) {
        return w->Load({0, -2}, {0, 1}, hero, false).at(0);
    }
    // The enemy's cooldowns are points in time on this clock, not remaining durations, so tests
    // write them as Now() plus seconds.
    double Now() const { return engine.time.now(); }
    CountingFight fight;
    GameObject* hero = nullptr;
    GameObject* level = nullptr;
};

TEST_F(EnemyTest, FadesInCountsItselfAndLeavesUncountedWithItsAreaOffWhileFading) {
    Enemy* e = Spawn(Kind());
    // The raw pointer `e` dangles once the enemy has faded out. The Ref turns false instead, which
    // lets the end of the test ask whether the object still exists.
    Ref<GameObject> object(e->gameObject());
    EXPECT_EQ(object->name, "EnemyBlob");
    Step(2);
    ASSERT_TRUE(e->enemyCollider);
    EXPECT_FALSE(e->enemyCollider->enabled()) << "no contacts while fading in";
    EXPECT_LT(e->spriteRenderer->color.a, 0.2f);
    EXPECT_EQ(fight.enemies, 0);
    // With the two frames above this makes 64, the same wait as in Ready. The count goes up only
    // when the fade is over.
    Step(62);
    EXPECT_FALSE(e->isSpawning);
    EXPECT_TRUE(e->enemyCollider->enabled());
    EXPECT_EQ(fight.enemies, 1);
    EXPECT_FALSE(e->isAggrod) << "it waits for a trigger";
    e->AggroEnemy();
    Step();
    EXPECT_EQ(e->canvasAnimator->currentState(), "Aggrod");

    e->LoseHealth(100);
    Step();
    EXPECT_TRUE(e->isDying);
    EXPECT_FALSE(e->enemyCollider->enabled()) << "nor while dying";
    // One frame after the hit and these 18 make 19, still inside the fade-out; the next 4 make 23,
    // past its end.
    Step(18);
    EXPECT_TRUE(object) << "about 21 frames of fading out";
    Step(4);
    EXPECT_FALSE(object);
    EXPECT_EQ(fight.enemies, 0);

    // Aggravated as soon as it has faded in.
    Enemy* eager = Ready(Kind(), true);
    EXPECT_TRUE(eager->isAggrod);
    // One that never faded in never counted, and does not uncount.
    platform::DestroyImmediate(Spawn(Kind())->gameObject());
    // The 1 is the eager enemy. Had the half-faded one uncounted itself on destruction, this would
    // be 0.
    EXPECT_EQ(fight.enemies, 1);
}

TEST_F(EnemyTest, OneWeaponObjectHurtsOncePerIntervalAndEachOneHurts) {
    // The 5 seconds matter: MakeWeapon gives a slash 0.1 s to live, and it would be gone before
    // the second touch at 0.2 s.
    auto sword = MakeWeapon(WeaponType::MeleeSlash, [](Weapon& w) { w.playerDamage = 1, w.knockback = 4, w.speedOfSwing = 0, w.secondsToLive = 5; });
    Enemy* e = Ready(Kind([](EnemyInfo& k) { k.slashKnockbackFactor = 0.5f; }));
    GameObject* a = SlashObject(sword);
    GameObject* b = SlashObject(sword);
    // The handler is called directly, so a touch happens exactly when the test says and does not
    // wait for the physics to find a contact.
    auto touch = [&](GameObject* s) { e->OnTriggerEnter2D(ColliderOf(s->GetComponent<combat::Slash>())); };
    touch(a);
    EXPECT_EQ(e->currentHealth, 9);
    Vec2 away = (e->gameObject()->position() - a->position()).Normalized();
    EXPECT_NEAR(Vec2::Dot(e->rb2d->velocity(), away), 4 * 0.5f, 1e-4) << "pushed away by knockback x the kind's factor";
    Step(10);  // 0.2 s
    touch(a);
    EXPECT_EQ(e->currentHealth, 9) << "the same slash within 0.25 s";
    touch(b);
    EXPECT_EQ(e->currentHealth, 8) << "another slash";
    // Now 0.26 s have passed since the first accepted hit. The touch refused at 0.2 s did not
    // restart the interval, or this one would be refused too.
    Step(3);
    touch(a);
    EXPECT_EQ(e->currentHealth, 7) << "the same slash once its interval has passed";
    EXPECT_FLOAT_EQ(e->healthBar->value(), 7);
}

TEST_F(EnemyTest, ProjectilesExchangeSpeedWithIt) {
    struct {
        const char* name;
        bool old;
        float launchVelocity, knockback;
        Vec2 enemyAfter, shotAfter;
    } cases[] = {
        // Shot from the left at 10 into an enemy at rest at the origin.
        {"old: knockback x speed / launch speed, the shot straight back", true, 10, 5, {5, 0}, {-10, 0}},
        {"old with a launch speed of 0: a ratio of 1", true, 0, 5, {5, 0}, {-10, 0}},
        {"elastic, equal masses: they swap", false, 10, 1, {10, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        // A new enemy for each case, because speed and lost health would carry over into the next
        // one's expected values.
        Enemy* e = Ready(Kind());
        auto bolt = MakeWeapon(WeaponType::Projectile, [&](Weapon& w) {
            w.useOldCollision = c.old, w.launchVelocity = c.launchVelocity, w.knockback = c.knockback, w.playerDamage = 1;
        });
        combat::Projectile* p = Launch("Projectile", bolt, {-1, 0}, {1, 0}, true);
        // The speed is set by hand so that the shot arrives at 10 in every row, including the one
        // whose launch speed is 0.
        p->rb2d->SetVelocity({10, 0});
        e->OnTriggerEnter2D(ColliderOf(p));
        EXPECT_NEAR(e->rb2d->velocity().x, c.enemyAfter.x, 1e-3) << c.name;
        EXPECT_NEAR(e->rb2d->velocity().y, c.enemyAfter.y, 1e-3) << c.name;
        EXPECT_NEAR(p->rb2d->velocity().x, c.shotAfter.x, 1e-3) << c.name;
        EXPECT_EQ(e->currentHealth, 9) << c.name;
        platform::DestroyImmediate(e->gameObject());
        platform::DestroyImmediate(p->gameObject());
    }

    // A sticking shot rides on the enemy, no longer touching or flying.
    Enemy* e = Ready(Kind());
    auto arrow = MakeWeapon(WeaponType::Projectile, [](Weapon& w) { w.stickInFirstHit = true, w.knockback = 1; });
    combat::Projectile* p = Launch("Projectile", arrow, {-1, 0}, {1, 0});
    e->OnTriggerEnter2D(ColliderOf(p));
    EXPECT_EQ(p->gameObject()->parent(), e->gameObject());
    EXPECT_FALSE(p->isSpinning);
    EXPECT_FALSE(ColliderOf(p).enabled());
    Step();
    EXPECT_FALSE(p->gameObject()->GetComponent<platform::Rigidbody2D>());
    // The shot stuck one unit to the left of the enemy, so moving the enemy to (3, 3) must carry
    // it to (2, 3).
    e->gameObject()->localPosition = {3, 3};
    EXPECT_NEAR(Vec2::Distance(p->gameObject()->position(), {2, 3}), 0, 0.05f) << "it moves with the enemy";
}

TEST_F(EnemyTest, StunsDelayTheNextPushOnlyByWhatTheyAddBeyondTheRunningOnes) {
    Enemy* e = Ready(Kind());
    auto stun = Status(StatusEffect::EffectType::Stun, 2);
    auto shortStun = Status(StatusEffect::EffectType::Stun, 0.5f);
    // Both cooldowns start at the same moment, so the one value `before` serves for checking
    // either of them.
    e->movementCooldown = e->attackCooldown = Now() + 1;
    double before = e->movementCooldown;
    e->ApplyStatusEffect(stun);
    EXPECT_NEAR(e->movementCooldown - before, 2, 1e-6);
    // 50 frames of 0.02 s use up half of the first stun. One second of it still runs, so a new
    // stun of 2 s reaches only 1 s further.
    Step(50);  // a second later
    before = e->movementCooldown;
    e->ApplyStatusEffect(stun);
    EXPECT_NEAR(e->movementCooldown - before, 1, 1e-6) << "the part beyond the first stun";
    EXPECT_NEAR(e->attackCooldown - before, 1, 1e-6);
    // Two seconds of stun still lie ahead here, and half a second fits inside them, so the total
    // shift stays at 1.
    e->ApplyStatusEffect(shortStun);
    EXPECT_NEAR(e->movementCooldown - before, 1, 1e-6) << "a stun inside a longer one adds nothing";
}

TEST_F(EnemyTest, StatusBoxesAndTheNewestEffectsRim) {
    Enemy* e = Ready(Kind());
    auto red = platform::Color{1, 0, 0, 1}, blue = platform::Color{0, 0, 1, 1};
    // The burn is applied first but lasts longer, so the rim has to go from the newer blue back to
    // red when the slow ends.
    e->ApplyStatusEffect(Status(StatusEffect::EffectType::Burn, 1, red));
    e->ApplyStatusEffect(Status(StatusEffect::EffectType::Slow, 0.5f, blue));
    GameObject* bar = e->statusEffectBar.get();
    ASSERT_EQ(bar->childCount(), 2);
    EXPECT_EQ(e->spriteRenderer->material().name, "Materials/StatusOutline");
    EXPECT_EQ(e->spriteRenderer->material().GetColor("_OutlineColor"), blue);
    // 10 frames are 0.2 s of the slow's 0.5 s, which leaves 0.3 / 0.5 = 0.6 of the box filled.
    Step(10);
    auto* timer = bar->GetChild(1)->Find("StatusEffectBoxImg")->GetComponent<platform::ui::Image>();
    EXPECT_NEAR(timer->fillAmount, 0.6f, 0.05f) << "the time left of the half-second slow";
    // 26 frames in all, or 0.52 s: the slow has just ended and the burn has about 0.48 s left. The
    // 26 after that reach 1.04 s, past the burn as well.
    Step(16);
    EXPECT_EQ(e->spriteRenderer->material().GetColor("_OutlineColor"), red) << "back to the older effect";
    Step(26);
    EXPECT_EQ(e->spriteRenderer->material().name, "Materials/Default") << "none left: the default";
    EXPECT_EQ(e->statusEffects.size(), 0u);
    Step();
    EXPECT_EQ(bar->childCount(), 0) << "their boxes went with them";
}

TEST_F(EnemyTest, ABurnTicksAndAKillByBurnDropsItsItems) {
    auto pack = std::make_shared<combat::ItemPackage>();
    pack->name = "Test";
    pack->potentialDrops = {"Fire"};
    Enemy* e = Ready(Kind([&](EnemyInfo& k) {
        k.health = 3;
        // Chances of 1 take the luck out: two items for certain, from a package holding nothing
        // but "Fire".
        k.itemDropChances = {{2, 1.0f}};
        k.itemPackDropRates = {{pack, 1.0f, "Test"}};
    }));
    auto burn = Status(StatusEffect::EffectType::Burn, 2);
    burn->burnTickRate = 0.2f;
    burn->burnDamage = 1;
    e->ApplyStatusEffect(burn);
    Step(11);
    EXPECT_EQ(e->currentHealth, 2) << "one tick after 0.2 s";
    // 36 frames make 0.72 s, past the third tick at 0.6 s that takes the last of the 3 points.
    Step(25);
    EXPECT_TRUE(e->isDying);
    std::vector<combat::ItemDrop*> drops;
    // The dying enemy may still be fading out under the level, so the children are filtered by
    // component instead of simply counted.
    for (GameObject* g : level->children())
        if (auto* d = g->GetComponent<combat::ItemDrop>()) drops.push_back(d);
    ASSERT_EQ(drops.size(), 2u);
    for (auto* d : drops) {
        EXPECT_EQ(d->itemId, "Fire");
        EXPECT_EQ(d->gameObject()->tag, "ItemDrop");
    }
}

TEST(EnemyDrops, TheDropWalksOverManySeededRuns) {
    std::vector<combat::ItemDropChance> chances = {{1, 0.5f}, {2, 0.25f}};
    // A fixed seed repeats the same rolls on every run. Over 20000 rolls the standard deviation of
    // a share is at most about 0.0035, so the tolerance of 0.015 is more than four times that.
    platform::Random::Seed(11);
    // Indexed by the amount dropped, so the amounts in `chances` must stay at 2 or below unless
    // this array grows.
    int counts[3] = {0, 0, 0};
    constexpr int kRuns = 20000;
    for (int i = 0; i < kRuns; ++i) ++counts[combat::DropAmount(chances, platform::Random::value())];
    EXPECT_NEAR(counts[1] / double(kRuns), 0.5, 0.015);
    EXPECT_NEAR(counts[2] / double(kRuns), 0.25, 0.015);
    EXPECT_NEAR(counts[0] / double(kRuns), 0.25, 0.015) << "no entry reached: nothing drops";

    // The packages can be null because only the names of the chosen entries are read. The rates
    // add up to 0.9, and the missing 0.1 is the share that gets no entry.
    std::vector<combat::ItemPackDropRate> packs = {{nullptr, 0.7f, "A"}, {nullptr, 0.2f, "B"}};
    int a = 0, b = 0, none = 0;
    for (int i = 0; i < kRuns; ++i) {
        const auto* p = combat::DropPackage(packs, platform::Random::value());
        (p ? (p->itemPackName == "A" ? a : b) : none)++;
    }
    EXPECT_NEAR(a / double(kRuns), 0.7, 0.015);
    EXPECT_NEAR(b / double(kRuns), 0.2, 0.015);
    EXPECT_NEAR(none / double(kRuns), 0.1, 0.015) << "a drop that reaches no package is skipped";
}

TEST_F(EnemyTest, ASlowHalvesThePushAndDoublesTheTimeBetweenShots) {
    auto shot = MakeWeapon(WeaponType::Projectile, [](Weapon& w) { w.prefab = "EnemyProjectile", w.cooldown = 1, w.launchVelocity = 4; });
    // Without drag the speed after the step is the push alone and can be compared exactly.
    auto kind = Kind([&](EnemyInfo& k) { k.enemyType = combat::EnemyType::Ranged, k.projectile = shot, k.drag = 0; });
    for (bool slowed : {false, true}) {
        Enemy* e = Ready(kind, true, {0, slowed ? 10.0f : 0.0f});
        // The enemy was aggravated during Ready and may have pushed itself already. Its speed is
        // cleared here and its cooldowns below, so the next update starts a fresh push and shot.
        e->rb2d->SetVelocity({});
        auto slow = Status(StatusEffect::EffectType::Slow, 5);
        if (slowed) e->ApplyStatusEffect(slow);
        e->movementCooldown = e->attackCooldown = 0;
        Step(2);  // the push of this frame's update acts in the next physics step
        // A push of 100 on a mass of 1 over one 0.02 s step: 2 units a second, or half that.
        EXPECT_NEAR(e->rb2d->velocity().Length(), slowed ? 1 : 2, 1e-3) << slowed;
        // The cooldown was set at some point during the two frames just stepped, so up to 0.04 s
        // of it may have run off; the tolerance covers that.
        EXPECT_NEAR(e->attackCooldown - Now(), slowed ? 2 : 1, 0.041) << slowed;
        platform::DestroyImmediate(e->gameObject());
    }
}

TEST_F(EnemyTest, ARangedKindShootsAtTheHeroAndFacesHim) {
    auto shot = MakeWeapon(WeaponType::Projectile, [](Weapon& w) { w.name = "Spit", w.cooldown = 1, w.launchVelocity = 4; });
    // The fade ends just before Ready returns, so there is time for the first shot, while the
    // weapon's cooldown of 1 s rules out a second.
    Enemy* e = Ready(Kind([&](EnemyInfo& k) { k.enemyType = combat::EnemyType::Ranged, k.projectile = shot, k.sizeMultiplier = 2; }), true);
    std::vector<combat::Projectile*> shots;
    for (GameObject* g : level->children())
        if (auto* p = g->GetComponent<combat::Projectile>()) shots.push_back(p);
    ASSERT_EQ(shots.size(), 1u) << "its shots go where it is";
    EXPECT_EQ(shots[0]->gameObject()->tag, "EnemyProjectile");
    EXPECT_LT(shots[0]->rb2d->velocity().x, -3.9f) << "towards the hero on its left";
    EXPECT_FLOAT_EQ(e->gameObject()->localScale.x, 2) << "the pictures face left: unmirrored, at the kind's size";
    hero->localPosition = {5, 0};
    Step();
    EXPECT_FLOAT_EQ(e->gameObject()->localScale.x, -2) << "mirrored to look right";
    // lossyScale takes in the scales of the ancestors, so a bar that simply inherited the enemy's
    // -2 would be mirrored and twice as wide.
    EXPECT_FLOAT_EQ(e->healthBar->gameObject()->parent()->lossyScale().x, 1) << "its bar reads the right way, at one size";
}

}  // namespace
