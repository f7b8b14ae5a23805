// The physics world: bodies under drag and forces, walls, the fixed step and pause, sprite-shaped
// polygons, and the delivery of trigger contacts after the step (order, destruction and deactivation
// during delivery, exits when a collider goes away).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/services/log.h"

using namespace wexo::platform;

namespace {

std::vector<std::string> gCalls;

// Records every contact it receives; may destroy or deactivate an object when it does.
struct Listener : Behaviour {
    std::string id;
    std::function<void(Collider2D&)> onEnter;
    explicit Listener(std::string i) : id(std::move(i)) {}
    void OnTriggerEnter2D(Collider2D& other) override {
        gCalls.push_back(id + " enter " + other.gameObject()->name);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Collider2D& other) override { gCalls.push_back(id + " exit " + other.gameObject()->name); }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        SetLogQuiet(true);
        engine.scenes.LoadPersistentScene("Test", [](Scene&) {});
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick(engine.time.fixedDeltaTime);
    }
    // A dynamic body with a circle collider.
    Rigidbody2D* Ball(const std::string& name, Vec2 at, float radius = 0.5f, bool trigger = false) {
        auto* go = GameObject::Create(name);
        go->localPosition = at;
        auto* rb = go->AddComponent<Rigidbody2D>();
        auto* c = go->AddComponent<CircleCollider2D>();
        c->radius = radius;
        c->isTrigger = trigger;
        go->AddComponent<Listener>(name);
        return rb;
    }
    Engine engine;
};

TEST_F(PhysicsTest, BodiesMoveUnderDragAndForcesAndStopAtWalls) {
    auto* free = Ball("Free", {0, 0});
    free->SetVelocity({10, 0});
    Step(50);  // one second without drag or gravity
    EXPECT_NEAR(free->gameObject()->position().x, 10, 1e-3);
    EXPECT_NEAR(free->gameObject()->position().y, 0, 1e-6);

    auto* dragged = Ball("Dragged", {0, 5});
    dragged->SetLinearDrag(2);
    dragged->SetVelocity({10, 0});
    Step(250);
    EXPECT_NEAR(dragged->velocity().x, 0, 0.01) << "drag brings a body to rest";
    EXPECT_NEAR(dragged->gameObject()->position().x, 5, 0.2) << "after about speed / drag units";

    // A force is spread over one step: velocity grows by force / mass x step.
    auto* pushed = Ball("Pushed", {0, 10});
    pushed->SetMass(2);
    pushed->AddForce({100, 0});
    Step();
    EXPECT_NEAR(pushed->velocity().x, 100 / 2.0f * 0.02f, 1e-4);
    Step();
    EXPECT_NEAR(pushed->velocity().x, 1, 1e-4) << "the force does not carry over";

    auto* wall = GameObject::Create("Wall");
    wall->localPosition = {3, -10};
    wall->AddComponent<BoxCollider2D>()->size = {1, 4};
    auto* runner = Ball("Runner", {0, -10});
    runner->SetVelocity({5, 0});
    Step(60);
    EXPECT_LT(runner->gameObject()->position().x, 3 - 0.5f - 0.5f + 0.05f) << "a solid wall stops a solid body";
}

TEST_F(PhysicsTest, PauseStopsTheWorldAndNaNNeverReachesIt) {
    auto* rb = Ball("Ball", {0, 0});
    rb->SetVelocity({1, 0});
    engine.time.timeScale = 0;
    for (int i = 0; i < 30; ++i) engine.Tick(1 / 60.0f);
    EXPECT_EQ(rb->gameObject()->position().x, 0);
    engine.time.timeScale = 1;

    rb->SetVelocity({NAN, 0});
    rb->AddForce({0, INFINITY});
    rb->gameObject()->localPosition = {NAN, 0};  // code that moved the object to nowhere is not followed
    Step();
    EXPECT_EQ(rb->velocity(), (Vec2{1, 0}));
    rb->gameObject()->localPosition = {0, 0};
    Step();
    EXPECT_TRUE(std::isfinite(rb->gameObject()->position().x));
    EXPECT_NEAR(rb->gameObject()->position().x, 0.02f, 1e-4) << "moved by code, then by its velocity";
}

TEST_F(PhysicsTest, TriggerContactsReachBothObjectsAfterTheStepNewerFirst) {
    auto* hero = Ball("Hero", {0, 0});
    auto* shot = Ball("Shot", {3, 0}, 0.25f, true);
    shot->SetVelocity({-50, 0});
    Step();
    EXPECT_TRUE(gCalls.empty()) << "not touching yet";
    for (int i = 0; i < 10 && gCalls.empty(); ++i) Step();
    ASSERT_EQ(gCalls, (std::vector<std::string>{"Shot enter Hero", "Hero enter Shot"}));
    gCalls.clear();
    Step(5);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Shot exit Hero", "Hero exit Shot"})) << "it flew through";

    // Two solids only push each other; no trigger call.
    gCalls.clear();
    auto* a = Ball("A", {0, 20});
    Ball("B", {0.9f, 20});
    a->SetVelocity({1, 0});
    Step(3);
    EXPECT_TRUE(gCalls.empty());
    (void)hero;
}

TEST_F(PhysicsTest, ASolidThatReportsNoContactsStillPushesButMeetsNoTrigger) {
    // An enemy's body: a quiet solid core for the walls and the others, a trigger area for what it meets.
    auto* enemy = Ball("Enemy", {0, 0});
    enemy->gameObject()->GetComponent<CircleCollider2D>()->reportsContacts = false;
    auto* wall = GameObject::Create("Wall");
    wall->localPosition = {1.2f, 0};
    wall->AddComponent<CircleCollider2D>()->radius = 0.5f;
    auto* shot = Ball("Shot", {0, -3}, 0.2f, true);  // crosses the enemy's path, never the wall's
    shot->SetVelocity({0, 40});
    enemy->SetVelocity({5, 0});
    Step(10);
    EXPECT_TRUE(gCalls.empty()) << ::testing::PrintToString(gCalls);
    EXPECT_LT(enemy->gameObject()->position().x, 0.3f) << "the wall still stops it";
}

TEST_F(PhysicsTest, DestroyedOrDeactivatedDuringDeliveryReceivesNothingMore) {
    struct {
        const char* name;
        std::function<void(GameObject*)> act;  // done by the first receiver to the second
        std::vector<std::string> expected;
    } cases[] = {
        // Gone at the end of the frame: the shot then hears that it left.
        {"destroyed", [](GameObject* g) { Destroy(g); }, {"Shot enter Target", "Shot exit Target"}},
        {"deactivated", [](GameObject* g) { g->SetActive(false); }, {"Shot enter Target", "Shot exit Target"}},
        {"left alone", [](GameObject*) {}, {"Shot enter Target", "Target enter Shot"}},
    };
    for (auto& c : cases) {
        engine.DestroyAll();
        engine.scenes.LoadPersistentScene("Test", [](Scene&) {});
        gCalls.clear();
        auto* target = Ball("Target", {0, 0});
        auto* shot = Ball("Shot", {0.5f, 0}, 0.25f, true);
        GameObject* targetObject = target->gameObject();
        shot->gameObject()->GetComponent<Listener>()->onEnter = [&, targetObject](Collider2D&) { c.act(targetObject); };
        Step();
        EXPECT_EQ(gCalls, c.expected) << c.name;
    }
}

TEST_F(PhysicsTest, AnObjectDyingOnTheHitStillHurtsWhatItHit) {
    // The shot handles the contact first and destroys itself (it dies on hit); the target still gets the
    // contact with it, and nothing reaches the shot afterwards.
    auto* target = Ball("Target", {0, 0});
    auto* shot = Ball("Shot", {0.5f, 0}, 0.25f, true);
    shot->gameObject()->GetComponent<Listener>()->onEnter = [shot](Collider2D&) { Destroy(shot->gameObject()); };
    Ball("Later", {-0.5f, 0}, 0.25f, true);
    Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Later enter Target", "Target enter Later", "Shot enter Target",
                                                "Target enter Shot", "Target exit Shot"}));
    gCalls.clear();
    Step(2);
    EXPECT_TRUE(std::none_of(gCalls.begin(), gCalls.end(), [](const std::string& s) { return s.rfind("Shot", 0) == 0; }));
    (void)target;
}

TEST_F(PhysicsTest, RemovingACollidersBodyOrScaleIsFollowed) {
    auto* zone = GameObject::Create("Zone");
    auto* area = zone->AddComponent<BoxCollider2D>();
    area->isTrigger = true;
    zone->AddComponent<Listener>("Zone");
    auto* walker = Ball("Walker", {3, 0}, 0.2f);
    Step();
    EXPECT_TRUE(gCalls.empty());
    zone->localScale = {8, 1};  // the zone grows over the walker
    Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Walker enter Zone", "Zone enter Walker"}));
    gCalls.clear();
    // Without its body the walker's collider stands on a static body of its own: it leaves the zone,
    // since two static shapes never meet.
    Ref<Rigidbody2D> body(walker);
    Destroy(walker);
    Step(2);
    EXPECT_FALSE(body);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Zone exit Walker"}));
}

TEST(PolygonOutline, FitsTheOpaquePixelsWithAtMostEightPoints) {
    Image img;
    img.width = img.height = 100;
    img.rgba.assign(100 * 100 * 4, 0);
    for (int y = 0; y < 100; ++y)  // a filled disc of radius 40 about the centre
        for (int x = 0; x < 100; ++x)
            if ((x - 50 + 0.5f) * (x - 50 + 0.5f) + (y - 50 + 0.5f) * (y - 50 + 0.5f) < 40 * 40) img.Set(x, y, Color::White());
    auto sprite = Sprite::Create(Texture::FromImage(img), "disc");
    auto outline = PolygonCollider2D::OutlineOf(*sprite);
    ASSERT_GE(outline.size(), 3u);
    EXPECT_LE(outline.size(), 8u);
    float area = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        Vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
        area += p.x * q.y - q.x * p.y;
        EXPECT_LE(p.Length(), 0.41f) << "inside the disc's bounds";
    }
    area *= 0.5f;
    EXPECT_GT(area, 0) << "counter-clockwise";
    EXPECT_GT(area, 0.42f) << "close to the disc (an octagon inside it covers 0.45)";
    EXPECT_LT(area, 3.14159f * 0.41f * 0.41f);

    Image empty;
    empty.width = empty.height = 10;
    empty.rgba.assign(400, 0);
    auto clear = PolygonCollider2D::OutlineOf(*Sprite::Create(Texture::FromImage(empty)));
    EXPECT_EQ(clear.size(), 4u) << "a picture without opaque pixels gets its box";
}

}  // namespace
