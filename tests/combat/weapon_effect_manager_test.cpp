// Weapon effects on spawned objects: the three spreads and what the start angle is measured from, the
// timing of timed and generated effects, on-hit effects once and every time, on-death effects (and none
// when the scene unloads), random chains with the cases that spawn nothing, and the push on the spawner.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/angle_utils.h"
#include "combat/weapon_effect.h"
#include "combat/weapon_effect_manager.h"
#include "fight_fixture.h"
#include "platform/core/scene.h"

using namespace wexo;
using combat::EffectType;
using combat::Projectile;
using combat::SpreadStart;
using combat::SpreadType;
using combat::Weapon;
using combat::WeaponEffect;
using combat::WeaponEffectManager;
using combat::WeaponType;
using fixtures::MakeWeapon;
using platform::GameObject;
using platform::Ref;
using platform::Vec2;

namespace {

using EffectPtr = std::shared_ptr<WeaponEffect>;

// A shot that stays where it is spawned, tagged "Shot" so it is told apart from the carrier.
std::shared_ptr<Weapon> Shard() {
    // The name "Shard" is what Shards() filters by. Zero launch velocity keeps each shot at its
    // spawn point, from which the tests read angle and distance, and 50 seconds outlast every test
    // here, so shards do not expire during a count.
    return MakeWeapon(WeaponType::Projectile, [](Weapon& w) { w.name = "Shard", w.launchVelocity = 0, w.secondsToLive = 50; });
}

// The defaults are set first and adjust runs last, so a test can override any of them. Measured
// from the world at distance 1, the shards sit on a unit circle around the carrier and their
// angles can be compared directly. Each call makes its own Shard weapon.
EffectPtr Effect(EffectType type, const std::function<void(WeaponEffect&)>& adjust = {}) {
    auto e = std::make_shared<WeaponEffect>();
    e->effectName = "Test";
    e->effectType = type;
    e->spawnWeapon = Shard();
    e->spreadStart = SpreadStart::FixedToWorld;
    e->spawnStartDistance = 1;
    if (adjust) adjust(*e);
    return e;
}

// A test launches a carrier, lets its manager fire through a direct call, a contact, time or
// death, and then reads the outcome from the shards lying in the scene. The carrier has another
// name, so it is not counted among them.
class WeaponEffectTest : public fixtures::FightTest {
protected:
    // A resting projectile at `at` that carries the effects and lives `life` seconds.
    Projectile* Carrier(std::vector<EffectPtr> effects, Vec2 at = {}, float life = 20) {
        auto w = MakeWeapon(WeaponType::Projectile, [&](Weapon& w) {
            w.name = "Carrier", w.secondsToLive = life, w.weaponEffects = std::move(effects);
        });
        return Launch("Projectile", w, at, {1, 0}, true);
    }
    // The manager sits on the projectile's own object even when its weapon has no effects, so
    // Carrier({}) is enough for tests that pass an effect in by hand.
    static WeaponEffectManager& Manager(Projectile* p) { return *p->gameObject()->GetComponent<WeaponEffectManager>(); }
    // Every shard spawned so far, in spawn order.
    std::vector<Projectile*> Shards() const {
        std::vector<Projectile*> out;
        // Searches the root objects of every loaded scene, so a shard that lands in the wrong
        // scene is found too. Shards parented to something are not seen, and those already marked
        // for destruction do not count.
        for (const auto& scene : engine.scenes.loadedScenes())
            for (auto* g : scene->GetRootGameObjects())
                if (auto* p = g->GetComponent<Projectile>(); p && p->weapon && p->weapon->name == "Shard" && !g->destroyRequested())
                    out.push_back(p);
        return out;
    }
    // Directions of the shards from `from`, in degrees within [0, 360).
    std::vector<float> ShardAngles(Vec2 from) const {
        std::vector<float> out;
        for (auto* s : Shards()) {
            float a = combat::AngleUtils::GetAngle(s->gameObject()->position() - from);
            // Negative angles are moved up by a full turn, so -90 becomes 270. Values within a
            // thousandth of zero become exactly 0 first, since a rounding error of -0.0001 would
            // otherwise turn into almost 360 and miss an expected 0.
            out.push_back(a < -1e-3f ? a + 360 : std::fabs(a) < 1e-3f ? 0 : a);
        }
        return out;
    }
    void ClearShards() {
        // Shards() returns its own vector, so destroying objects does not disturb the loop. The
        // destruction is immediate, which lets the next count start at zero without a step in
        // between.
        for (auto* s : Shards()) platform::DestroyImmediate(s->gameObject());
    }
};

// A filled spread divides by one less than the number spawned, a periodic one by the number
// itself: four shards over 180 degrees are 180 / 3 = 60 or 180 / 4 = 45 degrees apart. Each row
// fires one effect from a fresh carrier at the origin.
TEST_F(WeaponEffectTest, SpreadsAndWhatTheirStartIsMeasuredFrom) {
    struct {
        const char* name;
        SpreadType type;
        int n;
        // Width of the spread as a fraction of a full turn, so 0.5 is 180 degrees.
        float turns;
        SpreadStart start;
        // Also in turns, while the carrier's rotation is in degrees. In the last row 0.125 turns
        // are 45 degrees, and the carrier's 30 make the first shard 75. The second lies half of
        // the 180 degree spread further, at 165.
        float startTurns;
        float carrierRotation;
        std::vector<float> angles;
    } cases[] = {
        {"filled: first and last on both ends", SpreadType::EvenFilled, 4, 0.5f, SpreadStart::FixedToWorld, 0, 0, {0, 60, 120, 180}},
        {"periodic: the end is not repeated", SpreadType::EvenPeriodic, 4, 0.5f, SpreadStart::FixedToWorld, 0, 0, {0, 45, 90, 135}},
        {"filled over a full turn: first and last coincide", SpreadType::EvenFilled, 3, 1, SpreadStart::FixedToWorld, 0, 0, {0, 180, 0}},
        {"one alone sits on the start", SpreadType::EvenFilled, 1, 0.5f, SpreadStart::FixedToWorld, 0.25f, 0, {90}},
        {"fixed to the world ignores the carrier's turn", SpreadType::EvenPeriodic, 2, 0.5f, SpreadStart::FixedToWorld, 0.125f, 30, {45, 135}},
        {"fixed to the item adds its turn", SpreadType::EvenPeriodic, 2, 0.5f, SpreadStart::FixedToItem, 0.125f, 30, {75, 165}},
    };
    for (const auto& c : cases) {
        auto e = Effect(EffectType::Timed, [&](WeaponEffect& e) {
            e.spreadType = c.type, e.numberSpawned = c.n, e.spreadMaxAngle = c.turns, e.spreadStart = c.start,
            e.spreadStartAngle = c.startTurns;
        });
        // Loaded without effects, so the shards counted below come from the ActivateEffect call
        // alone.
        Projectile* carrier = Carrier({});
        carrier->gameObject()->SetRotation(c.carrierRotation);
        Manager(carrier).ActivateEffect(e, false, 0);
        auto angles = ShardAngles(carrier->gameObject()->position());
        // Stops the test on a wrong count, because the loop below indexes both lists by the same
        // i.
        ASSERT_EQ(angles.size(), c.angles.size()) << c.name;
        for (size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], c.angles[i], 1e-3) << c.name << " #" << i;
        for (auto* s : Shards()) EXPECT_NEAR(Vec2::Distance(s->gameObject()->position(), {}), 1, 1e-4) << "at spawnStartDistance";
        ClearShards();
        // ClearShards leaves the carrier standing, so it is removed separately before the next row
        // launches its own.
        platform::DestroyImmediate(carrier->gameObject());
    }

    // Random spreads stay inside the spread, from a random start when the start is random too.
    auto random = Effect(EffectType::Timed, [](WeaponEffect& e) {
        // The start of 0.5 turns is 180 degrees and the width of 0.25 turns adds 90, which gives
        // the range from 180 to 270 checked below for all 40 shards.
        e.spreadType = SpreadType::Random, e.numberSpawned = 40, e.spreadMaxAngle = 0.25f, e.spreadStartAngle = 0.5f;
    });
    Manager(Carrier({})).ActivateEffect(random, false, 0);
    for (float a : ShardAngles({})) EXPECT_TRUE(a >= 180 - 1e-3 && a <= 270 + 1e-3) << a;
}

// The enemy stands straight above the origin, at 90 degrees. The first effect starts 45 degrees
// before that and fans three shards over 90 degrees, giving 45, 90 and 135. The second ignores the
// enemy and starts half a turn from the carrier's own rotation of 0, giving 180.
TEST_F(WeaponEffectTest, OnHitSpreadsTurnTowardsWhatWasHitUnlessTheyUseTheirOwnTurn) {
    auto towards = Effect(EffectType::OnHit, [](WeaponEffect& e) {
        e.triggerOnEnemy = true, e.spreadType = SpreadType::EvenFilled, e.numberSpawned = 3, e.spreadMaxAngle = 0.25f,
        e.spreadStartAngle = -0.125f;
    });
    auto own = Effect(EffectType::OnHit, [](WeaponEffect& e) {
        e.triggerOnEnemy = true, e.onHitSpawnType = combat::OnHitSpawnType::UseSelfRotation, e.spreadType = SpreadType::EvenPeriodic,
        e.spreadStartAngle = 0.5f;
    });
    auto* enemy = GameObject::Create("Enemy");
    enemy->tag = "Enemy";
    enemy->localPosition = {0, 3};
    auto* area = enemy->AddComponent<platform::CircleCollider2D>();
    area->isTrigger = true;
    Projectile* carrier = Carrier({towards});
    // The collider is handed over directly, so no step and no physics contact is needed. Its
    // object's tag and position are all the test sets up for the hit.
    Manager(carrier).ActivateOnHits(*area);
    auto angles = ShardAngles({});
    ASSERT_EQ(angles.size(), 3u);
    EXPECT_NEAR(angles[0], 45, 1e-3) << "a fan of 90 degrees centred on the enemy above";
    EXPECT_NEAR(angles[2], 135, 1e-3);
    ClearShards();
    Projectile* turned = Carrier({own});
    Manager(turned).ActivateOnHits(*area);
    angles = ShardAngles({});
    ASSERT_EQ(angles.size(), 1u);
    EXPECT_NEAR(angles[0], 180, 1e-3) << "its own start angle, not the enemy's direction";
}

TEST_F(WeaponEffectTest, TimedAndGeneratedEffectsKeepTheirTime) {
    struct {
        const char* name;
        EffectType type;
        bool startImmediately;
        std::vector<float> firings;  // seconds after loading, within 3 s
    } cases[] = {
        {"generated", EffectType::Generated, false, {1.5f, 2.0f, 2.5f, 3.0f}},
        {"generated, starting at once", EffectType::Generated, true, {1.0f, 1.5f, 2.0f, 2.5f, 3.0f}},
        {"timed: once", EffectType::Timed, false, {1.0f}},
    };
    for (const auto& c : cases) {
        auto e = Effect(c.type, [&](WeaponEffect& e) {
            e.timeUntilEffect = 1, e.generationSpeed = 0.5f, e.startImmediately = c.startImmediately;
        });
        Projectile* carrier = Carrier({e});
        double start = engine.time.now();
        std::vector<float> seen;
        size_t count = 0;
        // At 0.02 seconds a step this covers 3.02 seconds: enough to include the firing at 3.0 and
        // too short for the one at 3.5.
        for (int i = 0; i < 151; ++i) {
            Step();
            // A growing count marks a firing. This works because shards live far longer than the
            // loop, so none disappears and hides a new one.
            if (Shards().size() > count) {
                count = Shards().size();
                seen.push_back(static_cast<float>(engine.time.fixedTime - start));
            }
        }
        ASSERT_EQ(seen.size(), c.firings.size()) << c.name;
        // The tolerance is one step of 0.02 seconds plus a little for rounding, since effects can
        // fire only on a step.
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.firings[i], 0.021) << c.name << " #" << i;
        ClearShards();
        platform::DestroyImmediate(carrier->gameObject());
    }
}

TEST_F(WeaponEffectTest, ARemovedProjectileFiresOnlyItsOnDeathEffects) {
    auto late = Effect(EffectType::Timed, [](WeaponEffect& e) { e.timeUntilEffect = 1; });
    auto burst = Effect(EffectType::OnDeath, [](WeaponEffect& e) { e.numberSpawned = 5; });
    // Lifetime over before the delay: the timed effect never fires, the burst does.
    Carrier({late, burst}, {}, 0.5f);
    // After 24 steps, 0.48 seconds, the carrier is still within its life of 0.5. The next two
    // steps take it past the end and the burst appears.
    Step(24);
    EXPECT_TRUE(Shards().empty());
    Step(2);
    EXPECT_EQ(Shards().size(), 5u);
    ClearShards();
    // Another 1.2 seconds bring the clock to about 1.7, well beyond the timed effect's delay of 1
    // second.
    Step(60);
    EXPECT_TRUE(Shards().empty()) << "the timed effect died with it";

    // Dying on a hit bursts too.
    auto fragile = MakeWeapon(WeaponType::Projectile, [&](Weapon& w) { w.diesOnHit = true, w.weaponEffects = {burst}; });
    Projectile* p = Launch("Projectile", fragile, {}, {1, 0}, true);
    auto* enemy = GameObject::Create("Enemy");
    enemy->tag = "Enemy";
    // The contact is delivered by hand. The burst is checked after a step, so that the removal the
    // hit causes can be carried out.
    p->OnTriggerEnter2D(*enemy->AddComponent<platform::CircleCollider2D>());
    Step();
    EXPECT_EQ(Shards().size(), 5u);
}

// The carrier is created while Level is the active scene and so belongs to it. Shards() searches
// the remaining scenes after the unload, so a burst that escaped into Fight would be found.
TEST_F(WeaponEffectTest, NothingSpawnsIntoTheNextSceneWhenTheCarriersSceneUnloads) {
    auto burst = Effect(EffectType::OnDeath, [](WeaponEffect& e) { e.numberSpawned = 3; });
    engine.scenes.RegisterScene("Level", [](platform::Scene&) {});
    engine.scenes.LoadSceneAsync("Level");
    // The load is asynchronous. The scene can be looked up by name only once a step has completed
    // it.
    Step();
    platform::Scene* level = engine.scenes.GetSceneByName("Level");
    ASSERT_TRUE(level);
    engine.scenes.SetActiveScene(level);
    Carrier({burst});
    // What spawns at the top of the scene would land in the one that stays.
    engine.scenes.SetActiveScene(engine.scenes.GetSceneByName("Fight"));
    engine.scenes.UnloadSceneAsync(level);
    // Gives the unload and whatever the carrier's destruction sets off time to run before the
    // count.
    Step(2);
    EXPECT_TRUE(Shards().empty());
}

TEST_F(WeaponEffectTest, OnHitEffectsFireOnMatchingContactsOnceOrEveryTime) {
    auto every = Effect(EffectType::OnHit, [](WeaponEffect& e) { e.triggerOnEnemy = true, e.triggerOnBlock = true; });
    auto once = Effect(EffectType::OnHit, [](WeaponEffect& e) { e.triggerOnEnemy = true, e.onlyActivatesOnce = true; });
    Projectile* carrier = Carrier({every, once});
    // Returns the running total, not the number added by this contact, so an unchanged result
    // means that nothing fired. Each call creates a new object, which makes the second enemy a
    // separate contact.
    auto touch = [&](const char* tag) {
        auto* other = GameObject::Create(tag);
        other->tag = tag;
        other->localPosition = {0, 1};
        carrier->OnTriggerEnter2D(*other->AddComponent<platform::CircleCollider2D>());
        return Shards().size();
    };
    EXPECT_EQ(touch("Enemy"), 2u) << "both fire on the first enemy";
    EXPECT_EQ(touch("Enemy"), 3u) << "only the repeating one fires again";
    // Only the repeating effect adds a shard here. The other is already spent and does not react
    // to blocks anyway.
    EXPECT_EQ(touch("Block"), 4u);
    EXPECT_EQ(touch("Player"), 4u) << "not set to react to the hero";
    EXPECT_EQ(touch("Wall"), 4u);

    // Through the physics world: a slash sweeping through an enemy sparks when it touches it.
    auto spark = Effect(EffectType::OnHit, [](WeaponEffect& e) { e.triggerOnEnemy = true, e.numberSpawned = 2; });
    auto sword = MakeWeapon(WeaponType::MeleeSlash, [&](Weapon& w) {
        // The swing has radius 2 and is aimed along the x axis, and the enemy is placed at (2, 0),
        // right on its arc.
        w.halfArcLength = 90, w.speedOfSwing = 10, w.radius = 2, w.secondsToLive = 1, w.weaponEffects = {spark};
    });
    ClearShards();
    auto* hero = GameObject::Create("Hero");
    hero->tag = "Player";
    hero->AddComponent<platform::Rigidbody2D>();
    auto* target = GameObject::Create("Enemy");
    target->tag = "Enemy";
    target->localPosition = {2, 0};
    target->AddComponent<platform::Rigidbody2D>();  // a moving body, as enemies are
    target->AddComponent<platform::CircleCollider2D>()->isTrigger = true;
    sword->Load({}, {1, 0}, hero, false);
    // These 0.4 seconds are well within the slash's life of 1 second. Two shards are exactly one
    // firing of the spark, so the sweep counts as a single contact.
    Step(20);
    EXPECT_EQ(Shards().size(), 2u);
}

// Each random list holds a single candidate, which makes the choice predictable: outer picks
// inner, inner picks fixed, and fixed spawns its two shards.
TEST_F(WeaponEffectTest, RandomEffectsChooseUntilAFixedOneAndTheUndefinedCasesSpawnNothing) {
    auto fixed = Effect(EffectType::Timed, [](WeaponEffect& e) { e.numberSpawned = 2; });
    auto inner = Effect(EffectType::Timed, [&](WeaponEffect& e) { e.spawnType = combat::SpawnType::Random, e.randomWeaponEffects = {fixed}; });
    auto outer = Effect(EffectType::Timed, [&](WeaponEffect& e) { e.spawnType = combat::SpawnType::Random, e.randomWeaponEffects = {inner}; });
    // The reference is kept for the whole test. That holds because the test never steps the
    // engine, so the carrier cannot reach the end of its life.
    WeaponEffectManager& m = Manager(Carrier({}));
    m.ActivateEffect(outer, false, 0);
    EXPECT_EQ(Shards().size(), 2u) << "two choices deep it reaches the fixed effect";
    ClearShards();

    auto empty = Effect(EffectType::Timed, [](WeaponEffect& e) { e.effectName = "Empty", e.spawnType = combat::SpawnType::Random; });
    auto noWeapon = Effect(EffectType::Timed, [](WeaponEffect& e) { e.effectName = "Unarmed", e.spawnWeapon = nullptr; });
    auto loop = Effect(EffectType::Timed, [](WeaponEffect& e) { e.effectName = "Loop", e.spawnType = combat::SpawnType::Random; });
    // Added after creation because the effect has to exist before it can list itself. The list
    // then holds a shared_ptr to its own owner, which keeps the record alive until the list is
    // cleared at the end.
    loop->randomWeaponEffects = {loop};
    struct {
        EffectPtr effect;
        const char* logged;
    } cases[] = {
        {empty, "\"Empty\" (): a random effect without candidates spawns nothing"},
        {noWeapon, "\"Unarmed\" (): no weapon to spawn"},
        {loop, "\"Loop\" (): random effects choose each other without reaching a fixed one"},
    };
    for (const auto& c : cases) {
        // Emptied for each row, so the search below finds only what this effect logged.
        platform::ClearLogHistory();
        m.ActivateEffect(c.effect, false, 0);
        m.ActivateEffect(c.effect, false, 0);
        EXPECT_TRUE(Shards().empty());
        const std::string& log = platform::LogHistory();
        size_t at = log.find(c.logged);
        EXPECT_NE(at, std::string::npos) << log;
        // Searches on from just behind the first match, so a second copy of the message from the
        // second activation would be found.
        EXPECT_EQ(log.find(c.logged, at + 1), std::string::npos) << "one line, however often it fires";
    }
    loop->randomWeaponEffects.clear();  // let the record go
}

// The half turn is shared by two periodic spawns, which puts them at 0 and 90 degrees. That is why
// the first row pushes right and up by the same amount. The other rows set one factor to zero and
// expect the body to stay at rest.
TEST_F(WeaponEffectTest, EachSpawnPushesTheBodyTheEffectsPush) {
    auto* hero = GameObject::Create("Hero");
    hero->tag = "Player";
    auto* body = hero->AddComponent<platform::Rigidbody2D>();
    auto kick = MakeWeapon(WeaponType::Projectile, [](Weapon& w) { w.name = "Shard", w.moveSpeed = 3, w.launchVelocity = 0; });
    struct {
        const char* name;
        int n;
        float push;
        Vec2 velocity;
    } cases[] = {
        {"two spawns right and up", 2, 2, {6, 6}},
        {"no spawn, no push", 0, 2, {0, 0}},
        {"no push asked", 2, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        // All rows share one body and the pushes add to its velocity, so it is brought to rest
        // first.
        body->SetVelocity({});
        auto e = Effect(EffectType::Timed, [&](WeaponEffect& e) {
            e.spawnWeapon = kick, e.numberSpawned = c.n, e.spawnMovementToParent = c.push, e.spreadType = SpreadType::EvenPeriodic,
            e.spreadMaxAngle = 0.5f;
        });
        auto* m = GameObject::Create("Spawner")->AddComponent<WeaponEffectManager>();
        // Loads no effects and only tells the manager which body to push. The effect itself is
        // then fired by hand.
        m->LoadWeaponEffects({}, body);
        m->ActivateEffect(e, false, 0);
        // Without a hero behaviour the movespeed multiplier is 1: 2 x (d x 3) for d = (1, 0) and (0, 1).
        EXPECT_NEAR(body->velocity().x, c.velocity.x, 1e-4) << c.name;
        EXPECT_NEAR(body->velocity().y, c.velocity.y, 1e-4) << c.name;
    }
}

// Each shot lives 0.02 seconds, one step, and leaves two behind, so unbounded growth would run 2,
// 4, 8 and pass a thousand in ten steps. Two limits are checked: the number alive after each step,
// and that the chain has died out after 40.
TEST_F(WeaponEffectTest, EffectsThatSpawnThemselvesStopSpawning) {
    // A shot whose death spawns two of itself: without a bound it would double every step.
    auto self = MakeWeapon(WeaponType::Projectile, [](Weapon& w) { w.name = "Shard", w.launchVelocity = 0, w.secondsToLive = 0.02f; });
    auto split = Effect(EffectType::OnDeath, [&](WeaponEffect& e) { e.spawnWeapon = self, e.numberSpawned = 2; });
    // Closes the circle from weapon to effect and back to the same weapon. The shared pointers
    // would keep both alive, so the list is cleared when the test ends.
    self->weaponEffects = {split};
    self->Load({}, {1, 0}, nullptr, false);
    for (int i = 0; i < 40; ++i) {
        Step();
        EXPECT_LE(Shards().size(), static_cast<size_t>(WeaponEffectManager::kMaxSpawnsPerStep));
    }
    EXPECT_TRUE(Shards().empty()) << "the chain ends at the generation limit";
    self->weaponEffects.clear();
}

}  // namespace
