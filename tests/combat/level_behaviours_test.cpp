// The small behaviours of a level in the physics world: scene triggers and see-through scenery.
#include <gtest/gtest.h>

#include "combat/environment_invis_collider.h"
#include "combat/level_enemies.h"
#include "combat/trigger_manager.h"
#include "fight_fixture.h"
#include "platform/render/sprite_renderer.h"

using namespace wexo;
using namespace wexo::platform;

namespace {

// Counts how often it is aggravated, so a test can tell one call from none or from two.
struct StandInEnemy : Behaviour, combat::LevelEnemy {
    int aggros = 0;
    void AggroEnemy() override { ++aggros; }
};

// Sets up trigger areas and the bodies that walk into them. Tests place bodies outside first,
// step, then move them in and step again, so that each arrival is a fresh entry.
class LevelBehavioursTest : public fixtures::FightTest {
protected:
    // A body that walks: tagged like the hero or an enemy, moved by code between steps.
    GameObject* Walker(const char* tag, Vec2 at) {
        auto* go = GameObject::Create(std::string(tag) + "Walker");
        go->tag = tag;
        go->localPosition = at;
        // Walkers carry a body and a solid circle while the area is only a trigger box, so a
        // walker can stand inside the area instead of being pushed out.
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->radius = 0.3f;
        return go;
    }
    // A trigger area of 2 x 2 units at the origin.
    template <class T>
    T* Area(const char* name) {
        auto* go = GameObject::Create(name);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        // Reaches one unit from the origin each way. A walker of radius 0.3 is clear of it at 5
        // and well inside at 0.3.
        box->size = {2, 2};
        // Added last, so the box is already in place when the behaviour under test arrives.
        return go->AddComponent<T>();
    }
};

}  // namespace

// Covers three rules in a row: the enemy's entry is ignored, the hero's entry reaches every object
// that still exists, and later entries do nothing because the trigger is gone.
TEST_F(LevelBehavioursTest, AOneTimeAggravatingTriggerFiresOnceForTheHeroAndDisappears) {
    auto* trigger = Area<combat::TriggerManager>("Ambush");
    trigger->triggerType = combat::TriggerType::Collider;
    trigger->triggerResult = combat::TriggerResult::AggroEnemies;
    trigger->triggerOnlyOnce = true;
    auto* a = GameObject::Create("EnemyA")->AddComponent<StandInEnemy>();
    auto* b = GameObject::Create("EnemyB")->AddComponent<StandInEnemy>();
    auto* goneEnemy = GameObject::Create("EnemyGone");
    // The object to be destroyed sits between the two enemies, so b is only reached if the trigger
    // passes over a dead entry and goes on.
    trigger->objectsAffected = {a->gameObject(), goneEnemy, b->gameObject()};
    // The trigger is expected to vanish, so its object is watched through a Ref; the raw pointer
    // could not be asked afterwards.
    Ref<GameObject> triggerObject = trigger->gameObject();
    auto* enemy = Walker("Enemy", {5, 0});
    auto* hero = Walker("Player", {5, 3});
    // Steps with both walkers outside, so the physics world knows them before they are moved in.
    Step(2);
    Destroy(goneEnemy);
    enemy->SetPosition({0, 0});  // an enemy walking in fires nothing
    Step(3);
    EXPECT_EQ(a->aggros, 0);
    hero->SetPosition({0, 0});
    Step(3);
    EXPECT_EQ(a->aggros, 1);
    EXPECT_EQ(b->aggros, 1);
    EXPECT_FALSE(triggerObject) << "a one-time trigger removes itself";
    // Walks out and in again, which would be a second entry if the trigger were still there.
    hero->SetPosition({5, 3});
    Step(3);
    hero->SetPosition({0, 0});
    Step(3);
    EXPECT_EQ(a->aggros, 1);
    EXPECT_EQ(b->aggros, 1);
}

// Neither the trigger type nor the one-time flag is set here, so the test also holds the defaults
// in place: a trigger that reacts to entry and can fire repeatedly.
TEST_F(LevelBehavioursTest, TriggersShowHideAndFireAgainUnlessOneTime) {
    struct Case {
        combat::TriggerResult result;
        // Each case starts the target in the opposite state to the one expected, so a trigger that
        // does nothing fails.
        bool startActive, endActive;
    };
    for (Case c : {Case{combat::TriggerResult::SpawnObject, false, true}, Case{combat::TriggerResult::DespawnObject, true, false}}) {
        auto* trigger = Area<combat::TriggerManager>("Switch");
        trigger->triggerResult = c.result;
        auto* target = GameObject::Create("Target");
        target->SetActive(c.startActive);
        trigger->objectsAffected = {target};
        auto* hero = Walker("Player", {5, 0});
        Step(2);
        hero->SetPosition({0, 0});
        Step(3);
        EXPECT_EQ(target->activeSelf(), c.endActive);
        EXPECT_EQ(trigger->timesFired(), 1);
        // The hero has to leave and be stepped outside first; staying inside would give no second
        // entry.
        hero->SetPosition({5, 0});
        Step(3);
        hero->SetPosition({0, 0});
        Step(3);
        EXPECT_EQ(trigger->timesFired(), 2) << "a trigger that is not one-time fires on every entry";
        // Clears the first case's trigger and hero and opens a fresh scene, so the second case
        // does not share the origin with an old area.
        engine.DestroyAll();
        engine.scenes.LoadPersistentScene("Fight2", [](Scene&) {});
    }
}

// The trigger sits on a child of the guard, so it is destroyed along with it, and that is what
// fires it. No collider is needed for this type.
TEST_F(LevelBehavioursTest, AnOnDestroyTriggerFiresWhenItsCarrierDies) {
    auto* carrier = GameObject::Create("Guard");
    auto* holder = GameObject::Create("Trigger", carrier);
    auto* trigger = holder->AddComponent<combat::TriggerManager>();
    trigger->triggerType = combat::TriggerType::OnDestroy;
    trigger->triggerResult = combat::TriggerResult::DespawnObject;
    auto* gate = GameObject::Create("Gate");
    trigger->objectsAffected = {gate};
    Step(2);
    // The gate must still stand after ordinary steps; otherwise the later check would prove
    // nothing about the guard's death.
    EXPECT_TRUE(gate->activeSelf());
    Destroy(carrier);
    Step(1);
    EXPECT_FALSE(gate->activeSelf());
}

// The area keeps a count rather than a yes or no. With hero and enemy inside it is 2, the hero
// leaving makes it 1 and the scenery stays see-through, and the normal colour returns only at 0.
TEST_F(LevelBehavioursTest, SceneryStaysSeeThroughUntilEveryoneBehindItHasLeft) {
    auto* scenery = GameObject::Create("Oak");
    auto* sr = scenery->AddComponent<SpriteRenderer>();
    auto* area = Area<combat::EnvironmentInvisCollider>("SeeThroughArea");
    area->enviroRenderer = sr;
    auto* hero = Walker("Player", {5, 0});
    auto* enemy = Walker("Enemy", {-5, 0});
    // Tagged neither Player nor Enemy, though it has the same body and collider, so only the tag
    // can keep it out of the count.
    auto* shot = Walker("Projectile", {5, 5});
    Step(2);
    hero->SetPosition({0.3f, 0});
    enemy->SetPosition({-0.3f, 0});
    shot->SetPosition({0, 0.5f});  // shots do not count
    Step(3);
    EXPECT_EQ(area->entitiesInCollider, 2);
    EXPECT_EQ(sr->color, area->invisColour);
    hero->SetPosition({5, 0});
    Step(3);
    EXPECT_EQ(area->entitiesInCollider, 1);
    EXPECT_EQ(sr->color, area->invisColour) << "the enemy is still behind the tree";
    enemy->SetPosition({-5, 0});
    Step(3);
    EXPECT_EQ(area->entitiesInCollider, 0);
    EXPECT_EQ(sr->color, area->normalColour);
}

// The counterpart of the guard's death: here the trigger is destroyed because everything is.
// Firing then would switch on an object of a level that is itself going away.
TEST_F(LevelBehavioursTest, ALevelTornDownWithItsSceneWakesNothingThroughItsTriggers) {
    struct Wakes : Behaviour {
        int* count = nullptr;
        void OnEnable() override {
            // The pointer is still null while AddComponent runs, so an enabling at that point is
            // not counted; only one after the setup would be.
            if (count) ++*count;
        }
    };
    int wakes = 0;
    auto* level = GameObject::Create("Level");
    auto* guard = GameObject::Create("Guard", level);
    auto* trigger = GameObject::Create("Trigger", guard)->AddComponent<combat::TriggerManager>();
    trigger->triggerType = combat::TriggerType::OnDestroy;
    trigger->triggerResult = combat::TriggerResult::SpawnObject;
    auto* ambush = GameObject::Create("Ambush", level);
    ambush->AddComponent<Wakes>()->count = &wakes;
    ambush->SetActive(false);
    trigger->objectsAffected = {ambush};
    Step(2);
    // Takes down the whole scene instead of the guard alone, which is the difference the trigger
    // has to notice.
    engine.DestroyAll();
    EXPECT_EQ(wakes, 0);
}
