// Slashes and projectiles: the sweep from start to finish, stabs, deflecting and stealing enemy
// projectiles, blocks, the wielder's push, elastic exchanges (with the undefined cases), wall bounces,
// upright projectiles and lifetimes.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/angle_utils.h"
#include "fight_fixture.h"
#include "platform/render/sprite_renderer.h"

using namespace wexo;
using combat::Projectile;
using combat::Slash;
using combat::Weapon;
using combat::WeaponType;
using fixtures::MakeWeapon;
using platform::GameObject;
using platform::Rigidbody2D;
using platform::Vec2;
namespace AngleUtils = combat::AngleUtils;

namespace {

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Pure arithmetic without a scene. Angles are in degrees counted from the positive x axis, and
// straight left is 180, not -180.
TEST(AngleUtils, AnglesAndTheElasticExchange) {
    EXPECT_FLOAT_EQ(AngleUtils::GetAngle({0, 1}), 90);
    EXPECT_FLOAT_EQ(AngleUtils::GetAngle({-1, 0}), 180);
    EXPECT_FLOAT_EQ(AngleUtils::GetAngle({0, -1}), -90);

    // Head-on, equal masses along the line of centres: they swap velocities.
    Vec2 a = AngleUtils::CalculateFinalVelocity({5, 0}, 2, {0, 0}, {-3, 0}, 2, {1, 0});
    // The arguments are the body's own velocity, mass and position, followed by the partner's, and
    // only the first body's new velocity comes back. A full exchange therefore takes two calls
    // with the sides swapped, both fed with the velocities from before the hit.
    Vec2 b = AngleUtils::CalculateFinalVelocity({-3, 0}, 2, {1, 0}, {5, 0}, 2, {0, 0});
    EXPECT_NEAR(a.x, -3, 1e-5);
    EXPECT_NEAR(b.x, 5, 1e-5);
    // Against a resting heavy wall it comes back at nearly the same speed.
    Vec2 bounce = AngleUtils::CalculateFinalVelocity({10, 0}, 2, {0, 0}, {}, combat::Projectile::kWallMass, {1, 0});
    // The expected value is -10 x (1 - 4 / 1002), about -9.96: a body of mass 2 loses very little
    // speed to so heavy a partner.
    EXPECT_NEAR(bounce.x, -10 * (1 - 2 * 2 / 1002.0f) + 0 * 10, 0.05f);
    EXPECT_LT(bounce.x, -9.9f);

    // The usual formula divides by the sum of the masses and by the squared distance of the
    // centres, so each row would give infinity or NaN without a rule of its own. Equal masses stop
    // the moving body here, hence the zeros. Without relative motion, or with a NaN partner, the
    // velocity comes back unchanged.
    struct {
        const char* name;
        Vec2 v1;
        float m1;
        Vec2 x1, v2;
        float m2;
        Vec2 x2, expected;
    } undefined[] = {
        // Masses that sum to zero exchange as equal masses.
        {"both weightless", {4, 0}, 0, {0, 0}, {0, 0}, 0, {1, 0}, {0, 0}},
        {"masses cancel", {4, 0}, 3, {0, 0}, {0, 0}, -3, {1, 0}, {0, 0}},
        // Coincident centres meet along their relative motion.
        {"same place", {4, 0}, 1, {2, 2}, {0, 0}, 1, {2, 2}, {0, 0}},
        {"same place, same motion", {4, 1}, 1, {2, 2}, {4, 1}, 1, {2, 2}, {4, 1}},
        {"a NaN partner", {4, 1}, 1, {0, 0}, {NAN, 0}, 1, {1, 0}, {4, 1}},
    };
    for (const auto& c : undefined) {
        Vec2 v = AngleUtils::CalculateFinalVelocity(c.v1, c.m1, c.x1, c.v2, c.m2, c.x2);
        EXPECT_TRUE(Finite(v)) << c.name;
        EXPECT_NEAR(v.x, c.expected.x, 1e-5) << c.name;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5) << c.name;
    }
}

// Swings a weapon from a parent object and hands back the slash it spawned, so the tests can step
// it or give it contacts one by one.
class SlashTest : public fixtures::FightTest {
protected:
    // The hero (tag "Player", with a body) at the origin.
    GameObject* Hero() {
        auto* g = GameObject::Create("Hero");
        g->tag = "Player";
        // The body is what receives the wielder's push when a slash hits a block.
        g->AddComponent<Rigidbody2D>();
        return g;
    }
    Slash* Swing(const std::shared_ptr<Weapon>& w, GameObject* parent, Vec2 aim = {1, 0}) {
        // The aim defaults to the right, angle 0. A weapon that spawns nothing gives a null slash.
        auto spawned = w->Load(parent->position(), aim, parent, false);
        return spawned.empty() ? nullptr : spawned[0]->GetComponent<Slash>();
    }
};

// The sweep is advanced once when it is set up and once per step after that, so the tests can
// count steps to an exact angle.
TEST_F(SlashTest, ASweepStartsOneStepInAndFinishesJustPastTheEndOfItsArc) {
    auto w = MakeWeapon(WeaponType::MeleeSlash, [](Weapon& w) {
        w.slashType = combat::SlashType::CCW, w.halfArcLength = 50, w.speedOfSwing = 2, w.radius = 2, w.secondsToLive = 0.1f;
    });
    GameObject* hero = Hero();
    Slash* s = Swing(w, hero);
    ASSERT_TRUE(s);
    // The arc runs from -50 to 50, and the first advance of 2 has already been made: -50 + 2 =
    // -48.
    EXPECT_FLOAT_EQ(s->currentAngle, -48);
    EXPECT_NEAR(s->gameObject()->position().x, 2 * std::cos(-48 * platform::kDegToRad), 1e-4);
    EXPECT_NEAR(s->gameObject()->rotation(), -48 - 90, 1e-3) << "artwork drawn pointing up lies along the radius";
    platform::Ref<GameObject> object(s->gameObject());
    // 49 steps of 2 degrees lead from -48 to exactly 50, the end of the arc.
    Step(49);
    EXPECT_FLOAT_EQ(s->currentAngle, 50);
    Step();
    // The angle is compared with the end before it is advanced. This step saw 50, which is not
    // past 50, and moved on to 52; only the next one sees 52 and finishes.
    EXPECT_FLOAT_EQ(s->currentAngle, 52);
    EXPECT_FALSE(s->isFinishedSlash) << "exactly on the end of the arc is not finished";
    Step();
    // The lifetime of 0.1 s ran out long ago, so it is the unfinished sweep that kept the slash
    // alive. Both conditions have to hold before it goes.
    EXPECT_FALSE(object) << "finished and past its lifetime: gone";

    // A clockwise slash centred at right angles to the aim by arcOffset 90.
    auto cw = MakeWeapon(WeaponType::MeleeSlash, [](Weapon& w) { w.arcOffset = 90, w.halfArcLength = 30, w.speedOfSwing = 5; });
    Slash* up = Swing(cw, hero);
    EXPECT_FLOAT_EQ(up->originalAngle, 90);
    // currentAngle is an offset from originalAngle, not an angle in the world. A clockwise sweep
    // starts at +30 and goes down, so after one advance of 5 it is 25, which points at 90 + 25 =
    // 115 degrees.
    EXPECT_FLOAT_EQ(up->currentAngle, 25);
    // A sweep that never moves never finishes, and lives on.
    auto stuck = MakeWeapon(WeaponType::MeleeSlash, [](Weapon& w) { w.speedOfSwing = 0; });
    platform::Ref<GameObject> stuckObject(Swing(stuck, hero)->gameObject());
    Step(100);
    EXPECT_TRUE(stuckObject);
}

TEST_F(SlashTest, AStabStaysOnItsAimAndPushesOutUntilItsLifetimeEnds) {
    // A half arc of zero makes it a stab. The weapon's stabDistance is the reach to grow to, while
    // the slash's own stabDistance is how far it has come.
    auto spear = MakeWeapon(WeaponType::MeleeSlash, [](Weapon& w) {
        w.halfArcLength = 0, w.speedOfSwing = 3, w.radius = 1, w.stabDistance = 1, w.stabSpeed = 5, w.secondsToLive = 0.5f;
    });
    GameObject* hero = Hero();
    Slash* s = Swing(spear, hero, {0, 1});
    platform::Ref<GameObject> object(s->gameObject());
    EXPECT_FLOAT_EQ(s->currentAngle, -3) << "advanced once when set up (clockwise)";
    Step();
    // Being finished at once leaves the lifetime alone to decide when the stab goes.
    EXPECT_TRUE(s->isFinishedSlash) << "a stab does not sweep";
    // Each step adds 5 x 0.02 = 0.1, so 13 steps would give 1.3 if the growth did not stop. It
    // stops once 1 is reached, which is why the value stays under 1.1.
    Step(12);
    EXPECT_FLOAT_EQ(s->currentAngle, -3);
    EXPECT_GE(s->stabDistance, 1);
    EXPECT_LT(s->stabDistance, 1 + 5 * 0.02f) << "overshoots by less than one step";
    Vec2 tip = s->gameObject()->position();
    // The distance from the hero is the radius of 1 plus the stab's own reach.
    EXPECT_NEAR(Vec2::Distance(tip, hero->position()), 1 + s->stabDistance, 1e-4);
    // It follows its parent wherever he goes.
    hero->localPosition = {5, 5};
    Step();
    EXPECT_NEAR(Vec2::Distance(s->gameObject()->position(), {5, 5}), 1 + s->stabDistance, 1e-4);
    // That makes 34 steps, or 0.68 s, beyond the 0.5 s lifetime; the checks above ended at 0.28 s.
    Step(20);
    EXPECT_FALSE(object);
}

TEST_F(SlashTest, EnemyProjectilesAreSentAwayAndStolenWhenTheyTurnBack) {
    auto sword = MakeWeapon(WeaponType::MeleeSlash, [](Weapon& w) { w.knockback = 8, w.halfArcLength = 0, w.speedOfSwing = 0; });
    GameObject* hero = Hero();
    Slash* s = Swing(sword, hero);  // a stab, standing at (2, 0)
    auto bolt = MakeWeapon(WeaponType::Projectile, [](Weapon& w) { w.launchVelocity = 5; });
    // A projectile is sent off along the line from the slash to itself, and is stolen when that
    // turns it against its launch. From (3, 0) it leaves to the right although launched to the
    // left, so it is stolen. From (2, 1) it leaves upwards, square to its launch, and stays the
    // enemy's. Both leave at 15, which is 5 faster than they came plus the 10 a resting one gets.
    struct {
        const char* name;
        Vec2 at, launch;
        bool stolen;
        float speedAfter;
    } cases[] = {
        {"coming at the slash: turned back", {3, 0}, {-1, 0}, true, 15},
        {"passing sideways: pushed on, still the enemy's", {2, 1}, {-1, 0}, false, 15},
    };
    for (const auto& c : cases) {
        Projectile* p = Launch("EnemyProjectile", bolt, c.at, c.launch);
        s->OnTriggerEnter2D(ColliderOf(p));
        Vec2 v = p->rb2d->velocity();
        EXPECT_NEAR(v.Length(), c.speedAfter, 1e-4) << c.name;
        Vec2 away = (c.at - s->gameObject()->position()).Normalized();
        EXPECT_NEAR(Vec2::Dot(v.Normalized(), away), 1, 1e-4) << c.name << ": straight away from the slash";
        // The tag and the material have to change together: the tag decides whose projectile it
        // is, the material shows it.
        EXPECT_EQ(p->gameObject()->tag, c.stolen ? "Projectile" : "EnemyProjectile") << c.name;
        EXPECT_EQ(p->spriteRenderer->HasMaterial("Materials/StolenProjectile"), c.stolen) << c.name;
    }
    // A resting enemy projectile leaves at 10 and never pushes the wielder.
    Projectile* resting = Launch("EnemyProjectile", bolt, {2, -1}, {1, 0}, true);
    s->OnTriggerEnter2D(ColliderOf(resting));
    EXPECT_NEAR(resting->rb2d->velocity().Length(), 10, 1e-4);
    EXPECT_EQ(resting->gameObject()->tag, "EnemyProjectile") << "launched without a velocity: never stolen";
    // The wielder is still at rest after all three hits, so enemy projectiles give no push back,
    // unlike the blocks in the next test.
    EXPECT_EQ(hero->GetComponent<Rigidbody2D>()->velocity(), (Vec2{}));
}

// Runs the same hit twice with a new hero, slash and block, changing only whether the wielder
// ignores his own push.
TEST_F(SlashTest, BlocksFlyOffAndPushTheWielderBackUnlessHeIgnoresIt) {
    auto block = MakeWeapon(WeaponType::Projectile);
    for (bool ignore : {false, true}) {
        auto sword = MakeWeapon(WeaponType::MeleeSlash, [&](Weapon& w) {
            w.knockback = 8, w.halfArcLength = 0, w.speedOfSwing = 0, w.ignoreSelfKnockback = ignore;
        });
        GameObject* hero = Hero();
        Slash* s = Swing(sword, hero);
        Projectile* b = Launch("Block", block, {3, 0}, {1, 0}, true);
        s->OnTriggerEnter2D(ColliderOf(b));
        EXPECT_NEAR(b->rb2d->velocity().x, 30, 1e-4);
        Vec2 push = hero->GetComponent<Rigidbody2D>()->velocity();
        // The block is to the right, so the hero goes left at a quarter of the knockback: 8 x 0.25
        // = 2. The block's own speed of 30 is the same in both runs.
        EXPECT_NEAR(push.x, ignore ? 0 : -8 * 0.25f, 1e-4) << "away from what was hit";
        // The on-hit sound waits 0.15 s: a second hit at once does not move its time on.
        float soundTime = s->onHitSfxTime;
        // onHitSfxTime is a moment on the engine's clock, so an unchanged value after the second
        // hit means the sound is still due at the first time.
        EXPECT_NEAR(soundTime, engine.time.now() + Weapon::onHitSfxDelay, 1e-4);
        s->OnTriggerEnter2D(ColliderOf(b));
        EXPECT_EQ(s->onHitSfxTime, soundTime);
    }
}

TEST_F(SlashTest, ASlashDyingOnHitGoesAndOneOnTheGroundStaysPut) {
    // With no swing speed the sweep never finishes, so a hit is the only thing in this test that
    // can end the slash.
    auto fragile = MakeWeapon(WeaponType::MeleeSlash, [](Weapon& w) { w.diesOnHit = true, w.speedOfSwing = 0; });
    GameObject* hero = Hero();
    Slash* s = Swing(fragile, hero);
    platform::Ref<GameObject> object(s->gameObject());
    auto* bystander = GameObject::Create("Crate");
    // The crate has a collider but no tag, so the contact arrives and is then passed over.
    bystander->AddComponent<platform::BoxCollider2D>();
    s->OnTriggerEnter2D(*bystander->GetComponent<platform::Collider2D>());
    Step();
    EXPECT_TRUE(object) << "only enemies, blocks and enemy projectiles count as hits";
    Projectile* b = Launch("Block", MakeWeapon(WeaponType::Projectile), {3, 0}, {1, 0}, true);
    s->OnTriggerEnter2D(ColliderOf(b));
    Step();
    EXPECT_FALSE(object);
}

class ProjectileTest : public fixtures::FightTest {};

// A contact can reach both projectiles, so only one side of a pairing may work out the exchange;
// if both did, the second would undo the first. The side that acts sets both velocities.
TEST_F(ProjectileTest, ElasticExchangesOnlyInTheirPairingsAndStealing) {
    auto mine = MakeWeapon(WeaponType::Projectile, [](Weapon& w) { w.knockback = 1, w.launchVelocity = 5; });
    auto theirs = MakeWeapon(WeaponType::Projectile, [](Weapon& w) { w.knockback = 1, w.launchVelocity = 5; });
    // A projectile's knockback also serves as its mass in the exchange, so these two count as
    // equally heavy.
    Projectile* a = Launch("Projectile", mine, {0, 0}, {1, 0});
    Projectile* b = Launch("EnemyProjectile", theirs, {1, 0}, {-1, 0});
    b->OnTriggerEnter2D(ColliderOf(a));  // the enemy's side does nothing in this pairing
    EXPECT_NEAR(a->rb2d->velocity().x, 5, 1e-4);
    a->OnTriggerEnter2D(ColliderOf(b));
    EXPECT_NEAR(a->rb2d->velocity().x, -5, 1e-4) << "equal masses head-on swap";
    EXPECT_NEAR(b->rb2d->velocity().x, 5, 1e-4);
    // It was launched to the left and now flies right. Turning against its launch is what hands it
    // over, as with a slash.
    EXPECT_EQ(b->gameObject()->tag, "Projectile") << "sent back against its launch: the hero's now";
    EXPECT_NEAR(b->gameObject()->rotation(), 0, 1e-4) << "the other side always turns to its new velocity";

    // Weightless and coincident: nothing becomes NaN.
    auto feather = MakeWeapon(WeaponType::Projectile, [](Weapon& w) { w.knockback = 0; });
    // Knockback 0 and one shared place combine both undefined cases, zero total mass and no line
    // of centres, on real bodies.
    Projectile* c = Launch("Block", feather, {4, 4}, {1, 0});
    Projectile* d = Launch("EnemyProjectile", feather, {4, 4}, {0, 1});
    c->OnTriggerEnter2D(ColliderOf(d));
    EXPECT_TRUE(Finite(c->rb2d->velocity()));
    EXPECT_TRUE(Finite(d->rb2d->velocity()));
    // A NaN velocity would reach the position in the next step, so the position is checked after
    // one.
    Step();
    EXPECT_TRUE(Finite(c->gameObject()->position()));
}

// Three layouts test the wall bounce: a single block head-on, a long wall hit far from its centre,
// and two blocks touched at once.
TEST_F(ProjectileTest, WallsBounceItBackAndUprightOnesNeverTurn) {
    auto wallObject = GameObject::Create("Wall");
    wallObject->tag = "Wall";
    wallObject->localPosition = {3, 0};
    wallObject->AddComponent<platform::BoxCollider2D>();
    for (bool upright : {false, true}) {
        // The artwork is turned by 30 degrees from the flight direction unless the projectile
        // stays upright. changeDirectionOnHit is on to show that even then a wall leaves the
        // rotation alone.
        auto w = MakeWeapon(WeaponType::Projectile, [&](Weapon& w) {
            w.launchVelocity = 10, w.knockback = 2, w.staysUpright = upright, w.degreesRotated = 30, w.changeDirectionOnHit = true;
        });
        Projectile* p = Launch("Projectile", w, {0, 0}, {1, 0});
        EXPECT_NEAR(p->gameObject()->rotation(), upright ? 0 : 30, 1e-4);
        // At 10 units per second it covers 0.2 a step and needs at most 15 steps to reach the
        // wall's middle. The limit of 30 ends the loop if no bounce comes.
        for (int i = 0; i < 30 && p->rb2d->velocity().x > 0; ++i) Step();
        EXPECT_LT(p->rb2d->velocity().x, -9.9f) << "back at nearly the same speed";
        EXPECT_LT(p->gameObject()->position().x, 3) << "it bounced before the wall's middle";
        EXPECT_NEAR(p->gameObject()->rotation(), upright ? 0 : 30, 1e-4) << "a wall does not turn the sprite";
        // Straight up is 90 degrees, and with the artwork's 30 that gives 120. An upright one
        // stays at 0 even when told to turn.
        p->ChangeDirection({0, 1});
        EXPECT_NEAR(p->gameObject()->rotation(), upright ? 0 : 120, 1e-4);
    }
    // A long wall sends a shot that hits it near its end straight back, not along the wall to its centre.
    auto floor = GameObject::Create("Wall");
    floor->tag = "Wall";
    floor->localPosition = {20, -5};
    // The wall covers x from 14 to 26 and the shot falls at x = 25, 5 to the right of the centre.
    // An exchange along the line to the centre would throw it sideways, so x near 0 and y near 10
    // show that the wall's face is used.
    floor->AddComponent<platform::BoxCollider2D>()->size = {12, 1};
    Projectile* falling = Launch("Projectile", MakeWeapon(WeaponType::Projectile, [](Weapon& w) { w.launchVelocity = 10; }),
                                 {25, -2}, {0, -1});
    for (int i = 0; i < 40 && falling->rb2d->velocity().y < 0; ++i) Step();
    EXPECT_NEAR(falling->rb2d->velocity().y, 10, 0.1f);
    EXPECT_NEAR(falling->rb2d->velocity().x, 0, 0.1f);
    // Touching two wall blocks in the same step bounces once, not back into the wall.
    auto second = GameObject::Create("Wall");
    second->tag = "Wall";
    second->localPosition = {3, 1};
    second->AddComponent<platform::BoxCollider2D>();
    // The blocks are centred at y = 0 and y = 1, and the shot flies at 0.5, right on their seam,
    // so it meets both together.
    Projectile* p = Launch("Projectile", MakeWeapon(WeaponType::Projectile, [](Weapon& w) { w.launchVelocity = 10; }), {0, 0.5f}, {1, 0});
    for (int i = 0; i < 30 && p->rb2d->velocity().x > 0; ++i) Step();
    // Five more steps carry it about a unit away. A second reversal would have turned it towards
    // the wall again by now.
    Step(5);
    EXPECT_LT(p->rb2d->velocity().x, 0);
    EXPECT_LT(p->gameObject()->position().x, 2);
}

TEST_F(ProjectileTest, SpinsLaunchesFromItsSpawnDistanceAndLivesItsTime) {
    auto w = MakeWeapon(WeaponType::Projectile, [](Weapon& w) {
        w.rotationSpeed = 10, w.staysUpright = true, w.spawnDistance = 0.5f, w.secondsToLive = 0.2f, w.linearDrag = 2;
    });
    // The aim has length 2, but only its direction counts: the projectile starts 0.5 above the
    // origin, not 1.
    Projectile* p = Launch("Projectile", w, {0, 0}, {0, 2});
    EXPECT_EQ(p->gameObject()->position(), (Vec2{0, 0.5f}));
    EXPECT_EQ(p->originalVelocity, (Vec2{0, 10}));
    EXPECT_FLOAT_EQ(p->rb2d->linearDrag(), 2);
    platform::Ref<GameObject> object(p->gameObject());
    Step(3);
    // rotationSpeed is in degrees per step: 3 x 10 = 30. Staying upright only stops turning
    // towards the flight direction.
    EXPECT_NEAR(p->gameObject()->rotation(), 30, 1e-3) << "upright, yet it spins";
    p->StopSpinning();
    Step(3);
    EXPECT_NEAR(p->gameObject()->rotation(), 30, 1e-3);
    // Eleven steps in all are 0.22 s, past the 0.2 s it has to live.
    Step(5);
    EXPECT_FALSE(object) << "gone after its seconds to live";
    Projectile* still = Launch("Projectile", w, {5, 5}, {1, 0}, true);
    // The spawn distance is skipped as well, otherwise it would lie at (5.5, 5).
    EXPECT_EQ(still->gameObject()->position(), (Vec2{5, 5})) << "without a start velocity it stays where it was spawned";
    EXPECT_EQ(still->rb2d->velocity(), (Vec2{}));
}

}  // namespace
