// A busy fight: 1000 live projectiles (some the enemies', bouncing between walls, meeting each other and
// turned back by slashes) and 100 sweeping slashes.
//   BM_FightFrame        one frame of update + physics step + contact delivery, without drawing
//   BM_FightFrameWithEnemies  the same with 100 aggravated enemies (a third of them shooting) chasing the
//                        hero, a quarter of the shots trailing sparks and the slashes sparking on hits
//   BM_BareBox2DStep     the same bodies in a Box2D world of their own, stepped alone (the floor to beat)
//   BM_FightDraw         drawing that frame headless (software renderer), 1280x720
//   BM_FightDrawWindowed drawing and presenting it in a window (only with a display: xvfb-run -a ...)
// Each reports the process's peak memory (peak_MB).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "combat/enemy.h"
#include "combat/enemy_factory.h"
#include "combat/enemy_info.h"
#include "combat/fight_prefabs.h"
#include "combat/projectile.h"
#include "combat/slash.h"
#include "combat/weapon.h"
#include "combat/weapon_effect.h"
#include "combat/weapon_templates.h"
#include "peak_memory.h"
#include "platform/assets/asset_store.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/services/log.h"

using namespace wexo;
using namespace wexo::platform;
using wexo::bench::PeakMegabytes;

namespace {

constexpr int kProjectiles = 1000;
constexpr int kEnemyProjectiles = 200;  // of those
constexpr int kSlashes = 100;
constexpr int kEnemies = 100;
constexpr int kRangedEnemies = 34;  // of those
constexpr int kWarmUpFrames = 80;  // the enemies fade in (about a second) and notice the hero
constexpr Rect kArena{-40, -25, 80, 50};

std::shared_ptr<combat::Weapon> ShotWeapon(const std::string& icon) {
    auto w = std::make_shared<combat::Weapon>();
    w->name = icon;
    w->weaponType = combat::WeaponType::Projectile;
    w->artwork = AssetStore::Get().LoadSprite("ItemIcons/" + icon);
    w->sizeMultiplier = 0.6f;
    w->knockback = 2;
    w->secondsToLive = 1e6f;  // they stay for the whole run
    w->rotationSpeed = 6;
    w->launchVelocity = 8;
    return w;
}

std::shared_ptr<combat::Weapon> SweepWeapon() {
    auto w = std::make_shared<combat::Weapon>();
    w->name = "Sword";
    w->weaponType = combat::WeaponType::MeleeSlash;
    w->artwork = AssetStore::Get().LoadSprite("ItemIcons/Sword");
    w->prefab = combat::kSlashTemplate;
    w->halfArcLength = 1e9f;  // sweeps round and round, never finishing
    w->speedOfSwing = 6;
    w->radius = 2;
    w->secondsToLive = 1e6f;
    w->knockback = 8;
    return w;
}

// A spark every half second, living a fifth of one: effects at work on a quarter of the shots.
std::shared_ptr<combat::WeaponEffect> TrailEffect() {
    auto spark = ShotWeapon("Spark");
    spark->prefab = combat::kProjectileTemplate;
    spark->secondsToLive = 0.2f;
    spark->launchVelocity = 6;
    spark->rotationSpeed = 0;
    auto e = std::make_shared<combat::WeaponEffect>();
    e->effectType = combat::EffectType::Generated;
    e->spawnWeapon = spark;
    e->generationSpeed = 0.5f;
    return e;
}

std::shared_ptr<combat::WeaponEffect> SparkOnHit() {
    auto e = TrailEffect();
    e->effectType = combat::EffectType::OnHit;
    e->triggerOnEnemy = e->triggerOnEnemyProjectile = true;
    e->numberSpawned = 2;
    return e;
}

std::shared_ptr<combat::EnemyInfo> BenchKind(const std::string& art, bool ranged) {
    auto k = std::make_shared<combat::EnemyInfo>();
    k->name = art;
    auto& store = AssetStore::Get();
    k->idle = store.LoadSprite("Enemies/" + art + "/Idle");
    k->moving = store.LoadSprite("Enemies/" + art + "/Moving");
    k->attacking = store.LoadSprite("Enemies/" + art + "/Attacking");
    k->health = 1000000;  // the shots of the crowd do no damage, so everyone stays
    k->mass = 5;
    k->drag = 3;
    k->movementForce = 1000;
    k->movementCooldown = 1;
    if (ranged) {
        k->enemyType = combat::EnemyType::Ranged;
        auto shot = ShotWeapon("Electricity");
        shot->cooldown = 2;
        shot->secondsToLive = 2.5f;
        k->projectile = shot;
    }
    return k;
}

struct BusyFight {
    Engine engine;
    std::unique_ptr<Renderer> renderer;
    bool windowed;

    explicit BusyFight(bool window = false, bool withEnemies = false) : windowed(window) {
        SetLogQuiet(true);
        AssetStore::Get().SetRoots({std::string(WEXO_BUILD_DIR) + "/assets"});
        Random::Seed(7);
        renderer = window ? Renderer::CreateWindowed("Fight benchmark", 1280, 720) : Renderer::CreateHeadless(1280, 720);
        engine.scenes.LoadPersistentScene("Fight", [](Scene&) {});
        combat::RegisterWeaponTemplates();
        combat::MakeFloor(nullptr, kArena);
        combat::MakeWallsAround(nullptr, kArena);
        auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
        cam->orthographicSize = 6;

        const char* icons[] = {"Fire", "Water", "Stone", "Star", "Apple", "Gear", "Diamond", "Snow"};
        auto enemyShot = ShotWeapon("Electricity");
        std::shared_ptr<combat::Weapon> shots[8];
        for (int i = 0; i < 8; ++i) shots[i] = ShotWeapon(icons[i]);
        std::shared_ptr<combat::Weapon> trailing[8];
        for (int i = 0; i < 8; ++i) {
            trailing[i] = ShotWeapon(icons[i]);
            trailing[i]->weaponEffects = {TrailEffect()};
        }
        for (int i = 0; i < kProjectiles; ++i) {
            bool enemy = i < kEnemyProjectiles;
            auto w = enemy ? enemyShot : (withEnemies && i % 4 == 0 ? trailing[i % 8] : shots[i % 8]);
            w->prefab = enemy ? combat::kEnemyProjectileTemplate : combat::kProjectileTemplate;
            Vec2 at{Random::Range(kArena.x + 1, kArena.x + kArena.w - 1), Random::Range(kArena.y + 1, kArena.y + kArena.h - 1)};
            float a = Random::Range(0, 360);
            w->launchVelocity = Random::Range(2, 10);
            w->Load(at, {std::cos(a * kDegToRad), std::sin(a * kDegToRad)}, nullptr, false);
        }
        auto sweep = SweepWeapon();
        if (withEnemies) sweep->weaponEffects = {SparkOnHit()};
        for (int i = 0; i < kSlashes; ++i) {
            auto* anchor = GameObject::Create("Anchor");
            anchor->localPosition = {kArena.x + 4 + (i % 10) * 7.5f, kArena.y + 4 + (i / 10) * 4.5f};
            sweep->Load(anchor->position(), {1, 0}, anchor, false);
        }
        if (withEnemies) {
            combat::Player* hero = combat::MakeHero(nullptr, combat::ConfigMode::CraftSceneTest);
            hero->invulnerabilityTime = 1e6f;  // he stands in the crowd for the whole run
            const char* kinds[] = {"Slime", "Bat", "Mouse", "Boar", "Bee", "Ghost", "Golem"};
            const char* rangedKinds[] = {"Cactus", "Skeleton", "Octopus"};
            for (int i = 0; i < kEnemies; ++i) {
                bool ranged = i < kRangedEnemies;
                auto kind = BenchKind(ranged ? rangedKinds[i % 3] : kinds[i % 7], ranged);
                Vec2 at{Random::Range(kArena.x + 2, kArena.x + kArena.w - 2), Random::Range(kArena.y + 2, kArena.y + kArena.h - 2)};
                combat::SpawnEnemy(kind, at, true, nullptr);
            }
        }
        engine.render = [this] {
            RenderSystem::Get().DrawFrame(*renderer);
            if (windowed) renderer->Present();
        };
        for (int i = 0; i < (withEnemies ? kWarmUpFrames : 3); ++i) engine.Tick(0.02f);
    }
    ~BusyFight() {
        engine.DestroyAll();
        renderer.reset();
    }
};

void Report(benchmark::State& state) {
    state.counters["peak_MB"] = PeakMegabytes();
    state.SetItemsProcessed(state.iterations());
}

void BM_FightFrame(benchmark::State& state) {
    BusyFight fight;
    fight.engine.render = nullptr;
    for (auto _ : state) fight.engine.Tick(0.02f);  // exactly one fixed step a frame
    state.counters["bodies"] = PhysicsWorld::Get().bodyCount();
    state.counters["contacts"] = PhysicsWorld::Get().contactCount();
    Report(state);
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMillisecond);

void BM_FightFrameWithEnemies(benchmark::State& state) {
    BusyFight fight(false, true);
    fight.engine.render = nullptr;
    for (auto _ : state) fight.engine.Tick(0.02f);
    int enemies = 0, aggrod = 0;
    for (const auto& scene : fight.engine.scenes.loadedScenes())
        for (GameObject* g : scene->GetRootGameObjects())
            if (auto* e = g->GetComponent<combat::Enemy>()) {
                ++enemies;
                aggrod += e->isAggrod;
            }
    state.counters["enemies"] = enemies;
    state.counters["aggrod"] = aggrod;
    state.counters["bodies"] = PhysicsWorld::Get().bodyCount();
    state.counters["contacts"] = PhysicsWorld::Get().contactCount();
    Report(state);
}
BENCHMARK(BM_FightFrameWithEnemies)->Unit(benchmark::kMillisecond);

// The same bodies and shapes without the game: sensors shaped like the icons, moving the same way and
// turned back at the arena's edge, the slashes' kinematic bodies moved along their sweeps, the static
// wall blocks.
void BM_BareBox2DStep(benchmark::State& state) {
    SetLogQuiet(true);
    AssetStore::Get().SetRoots({std::string(WEXO_BUILD_DIR) + "/assets"});
    Random::Seed(7);
    b2World world(b2Vec2(0, 0));
    world.SetAllowSleeping(false);
    // Spinning shots are discs in the game (see SpriteCollider2D); slashes are their artwork's outline.
    auto hull = PolygonCollider2D::OutlineOf(*AssetStore::Get().LoadSprite("ItemIcons/Fire"));
    float reach = 0;
    for (Vec2 p : hull) reach += p.Length();
    b2CircleShape shot;
    shot.m_radius = reach / static_cast<float>(hull.size()) * 0.6f;
    auto sword = PolygonCollider2D::OutlineOf(*AssetStore::Get().LoadSprite("ItemIcons/Sword"));
    b2Vec2 pts[8];
    for (size_t i = 0; i < sword.size(); ++i) pts[i] = {sword[i].x, sword[i].y};
    b2PolygonShape shape;
    shape.Set(pts, static_cast<int32>(sword.size()));
    for (int i = 0; i < kProjectiles; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.position = {Random::Range(kArena.x + 1, kArena.x + kArena.w - 1), Random::Range(kArena.y + 1, kArena.y + kArena.h - 1)};
        float a = Random::Range(0, 360) * kDegToRad, v = Random::Range(2, 10);
        def.linearVelocity = {std::cos(a) * v, std::sin(a) * v};
        b2FixtureDef f;
        f.shape = &shot;
        f.isSensor = true;
        world.CreateBody(&def)->CreateFixture(&f);
    }
    std::vector<b2Body*> shots;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) shots.push_back(b);
    std::vector<b2Body*> slashes;
    for (int i = 0; i < kSlashes; ++i) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        b2FixtureDef f;
        f.shape = &shape;
        f.isSensor = true;
        slashes.push_back(world.CreateBody(&def));
        slashes.back()->CreateFixture(&f);
    }
    b2PolygonShape block;
    block.SetAsBox(0.5f, 0.5f);
    auto wall = [&](float x, float y) {
        b2BodyDef def;
        def.position = {x, y};
        world.CreateBody(&def)->CreateFixture(&block, 0);
    };
    for (float x = kArena.x - 1; x < kArena.x + kArena.w + 1; ++x) wall(x + 0.5f, kArena.y - 0.5f), wall(x + 0.5f, kArena.y + kArena.h + 0.5f);
    for (float y = kArena.y; y < kArena.y + kArena.h; ++y) wall(kArena.x - 0.5f, y + 0.5f), wall(kArena.x + kArena.w + 0.5f, y + 0.5f);
    float angle = 0;
    for (auto _ : state) {
        angle += 6 * kDegToRad;
        for (int i = 0; i < kSlashes; ++i) {
            b2Vec2 centre{kArena.x + 4 + (i % 10) * 7.5f, kArena.y + 4 + (i / 10) * 4.5f};
            slashes[i]->SetTransform(centre + 2 * b2Vec2(std::cos(angle), std::sin(angle)), angle);
        }
        world.Step(0.02f, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
        // What the walls do in the game, at its least: turned back at the arena's edge, so the crowd stays.
        for (b2Body* b : shots) {
            b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
            if ((p.x < kArena.x && v.x < 0) || (p.x > kArena.x + kArena.w && v.x > 0)) v.x = -v.x;
            if ((p.y < kArena.y && v.y < 0) || (p.y > kArena.y + kArena.h && v.y > 0)) v.y = -v.y;
            if (v != b->GetLinearVelocity()) b->SetLinearVelocity(v);
        }
    }
    state.counters["contacts"] = world.GetContactCount();
    Report(state);
}
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMillisecond);

void BM_FightDraw(benchmark::State& state) {
    BusyFight fight;
    for (auto _ : state) RenderSystem::Get().DrawFrame(*fight.renderer);
    Report(state);
}
BENCHMARK(BM_FightDraw)->Unit(benchmark::kMillisecond);

void BM_FightDrawWindowed(benchmark::State& state) {
    BusyFight fight(true);
    if (!fight.renderer) {
        state.SkipWithError("no window could be opened");
        return;
    }
    for (auto _ : state) {
        RenderSystem::Get().DrawFrame(*fight.renderer);
        fight.renderer->Present();
    }
    Report(state);
}

const bool kWindowedRegistered = [] {
    if (std::getenv("DISPLAY"))
        benchmark::RegisterBenchmark("BM_FightDrawWindowed", BM_FightDrawWindowed)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
