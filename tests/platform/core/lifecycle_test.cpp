// Lifecycle order, activation, deferred destruction and weak handles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/engine.h"

using namespace wexo::platform;

namespace {

// One list for all recorders, so it shows the order of calls across objects as well as within one.
// SetUp empties it, and tests clear it again before the step they look at.
std::vector<std::string> gCalls;

// Writes "id.Hook" for each lifecycle call. The id is read at the time of the call, so a change
// made before Awake shows in the list.
struct Recorder : Behaviour {
    std::string id;
    explicit Recorder(std::string i) : id(std::move(i)) {}
    void Awake() override { gCalls.push_back(id + ".Awake"); }
    void OnEnable() override { gCalls.push_back(id + ".OnEnable"); }
    void Start() override { gCalls.push_back(id + ".Start"); }
    void Update() override { gCalls.push_back(id + ".Update"); }
    void LateUpdate() override { gCalls.push_back(id + ".LateUpdate"); }
    void FixedUpdate() override { gCalls.push_back(id + ".FixedUpdate"); }
    void OnDisable() override { gCalls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(id + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        // Gives the objects that the tests create a scene to live in. It is never unloaded, so it
        // counts as one in every sceneCount below.
        engine.scenes.LoadPersistentScene("Test", [](Scene&) {});
    }
    Engine engine;
};

TEST_F(LifecycleTest, FrameOrderFromCreationToDestruction) {
    auto* go = GameObject::Create("A");
    go->AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent; Start waits for the next Tick.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    gCalls.clear();
    engine.Tick(0.02f);  // exactly one fixed step is due
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    gCalls.clear();
    Destroy(go);
    EXPECT_TRUE(gCalls.empty()) << "destruction waits for the end of the frame";
    // A step of zero time has no fixed step due but still runs Update and LateUpdate. The object
    // marked for destruction takes part in this last frame and is removed at its end.
    engine.Tick(0.0f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, BuildDefersAwakeUntilFieldsAreSet) {
    Recorder* r = nullptr;
    {
        // Holds back Awake and OnEnable until the scope closes, so they see the fields set after
        // AddComponent. Without it the list would begin with "a.Awake".
        Engine::BuildScope build;
        r = GameObject::Create("A")->AddComponent<Recorder>("a");
        EXPECT_TRUE(gCalls.empty());
        r->id = "configured";
    }
    EXPECT_EQ(gCalls, (std::vector<std::string>{"configured.Awake", "configured.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndAwakeWaitsForActivation) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent);
    child->AddComponent<Recorder>("c");
    auto* hidden = GameObject::Create("H", parent);
    // Switched off before the component is added, so the component's Awake is put off until the
    // object first becomes active.
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>("h");
    gCalls.clear();

    parent->SetActive(false);
    // There is no "h.OnDisable", because h was never enabled. The child keeps its own active flag
    // and is inactive just through its parent.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    gCalls.clear();
    parent->SetActive(true);
    // Awake runs once in a component's life, so c gets OnEnable alone. H stays off by its own flag
    // even though its parent is active again.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.OnEnable"}));
    gCalls.clear();
    hidden->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
}

TEST_F(LifecycleTest, RefReadsNullAfterDestructionOfParent) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent);
    Ref<GameObject> ref(child);
    Ref<Recorder> comp(child->AddComponent<Recorder>("c"));
    Destroy(parent);
    // Destroy just marks the tree, so both handles still work until the Tick ends. After that they
    // read null, also for a child and a component that went with the parent, while the raw
    // pointers must not be used.
    EXPECT_TRUE(ref);
    engine.Tick(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
}

TEST_F(LifecycleTest, SiblingIndexOperations) {
    auto* p = GameObject::Create("P");
    for (const char* n : {"a", "b", "c", "d"}) GameObject::Create(n, p);
    auto names = [&] {
        std::string s;
        for (auto* c : p->children()) s += c->name;
        return s;
    };
    // Traced from "abcd": c moves to the front, "cabd"; then to the end, "abdc"; then to index 1,
    // "acbd". The index is the place the child has after the move.
    p->GetChild(2)->SetAsFirstSibling();
    EXPECT_EQ(names(), "cabd");
    p->GetChild(0)->SetAsLastSibling();
    EXPECT_EQ(names(), "abdc");
    p->GetChild(3)->SetSiblingIndex(1);
    EXPECT_EQ(names(), "acbd");
    EXPECT_EQ(p->Find("b")->GetSiblingIndex(), 2);
}

TEST_F(LifecycleTest, WorldTransformComposesAndSurvivesReparenting) {
    auto* p = GameObject::Create("P");
    p->localPosition = {10, 0};
    p->localRotation = 90;
    p->localScale = {2, 2};
    auto* c = GameObject::Create("C", p);
    // The parent's scale, rotation and position apply in that order: (1, 0) doubles to (2, 0),
    // turns 90 degrees to (0, 2) and shifts by (10, 0) to (10, 2).
    c->localPosition = {1, 0};
    EXPECT_NEAR(c->position().x, 10, 1e-4);
    EXPECT_NEAR(c->position().y, 2, 1e-4);
    EXPECT_NEAR(c->rotation(), 90, 1e-4);
    // With true the world transform is kept, so without a parent the local values become the world
    // ones, including the scale of 2.
    c->SetParent(nullptr, true);
    EXPECT_NEAR(c->localPosition.x, 10, 1e-4);
    EXPECT_NEAR(c->localPosition.y, 2, 1e-4);
    EXPECT_NEAR(c->localScale.x, 2, 1e-4);
}

TEST_F(LifecycleTest, ScenesLoadOnALaterFrameAndUnloadDestroysTheirObjects) {
    engine.scenes.RegisterScene("Level", [](Scene&) { GameObject::Create("Thing")->AddComponent<Recorder>("t"); });
    // The call just queues the load; the scene is built in the next Tick, and until then the count
    // stays at 1.
    auto op = engine.scenes.LoadSceneAsync("Level");
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.scenes.sceneCount(), 1);
    engine.Tick(0.016f);
    ASSERT_TRUE(op->isDone);
    Scene* level = engine.scenes.GetSceneByName("Level");
    ASSERT_NE(level, nullptr);
    EXPECT_NE(level->Find("Thing"), nullptr);
    EXPECT_EQ(engine.scenes.GetActiveScene()->name(), "Test") << "loading does not change the active scene";
    gCalls.clear();
    auto unload = engine.scenes.UnloadSceneAsync(level);
    engine.Tick(0.016f);
    EXPECT_TRUE(unload->isDone);
    // Had the unload come after the frame's updates, "t.Update" would be first in the list; so the
    // scene goes before its objects update again.
    EXPECT_EQ(gCalls.front(), "t.OnDisable");
    EXPECT_EQ(gCalls.back(), "t.OnDestroy");
    EXPECT_EQ(engine.scenes.sceneCount(), 1);
    // A refused unload returns an operation that is already done, so code waiting on it does not
    // hang.
    auto refused = engine.scenes.UnloadSceneAsync(engine.scenes.GetSceneByName("Test"));
    EXPECT_TRUE(refused->isDone);
    EXPECT_EQ(engine.scenes.sceneCount(), 1) << "the persistent scene is never unloaded";
}

// Unloading a scene that is not the last one loaded must leave the others alone (it used to destroy
// the last scene instead and keep an empty slot; the browser's C++ library crashed on it).
TEST_F(LifecycleTest, UnloadingAnEarlierSceneKeepsTheLaterOne) {
    engine.scenes.RegisterScene("First", [](Scene&) { GameObject::Create("One")->AddComponent<Recorder>("one"); });
    engine.scenes.RegisterScene("Second", [](Scene&) { GameObject::Create("Two")->AddComponent<Recorder>("two"); });
    engine.scenes.LoadSceneAsync("First");
    engine.scenes.LoadSceneAsync("Second");
    // Both queued loads finish in this one Tick, in the order asked for: "Test" is at index 0,
    // "First" at 1, "Second" at 2. After the unload "Second" moves down to 1.
    engine.Tick(0.016f);
    ASSERT_EQ(engine.scenes.sceneCount(), 3);
    gCalls.clear();
    engine.scenes.UnloadSceneAsync(engine.scenes.GetSceneByName("First"));
    engine.Tick(0.016f);
    ASSERT_EQ(engine.scenes.sceneCount(), 2);
    for (auto& scene : engine.scenes.loadedScenes()) ASSERT_NE(scene, nullptr);
    EXPECT_EQ(engine.scenes.GetSceneAt(1)->name(), "Second");
    EXPECT_NE(engine.scenes.GetSceneByName("Second")->Find("Two"), nullptr);
    EXPECT_EQ(engine.scenes.GetSceneByName("First"), nullptr);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "two.OnDestroy"), 0);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "one.OnDestroy"), 1);
}

TEST_F(LifecycleTest, TemplatesBuildTreesUnderAParent) {
    // A template is a function that builds a fresh tree under the given parent and returns its
    // root. Instantiate runs it by name and returns null for a name that is not registered.
    engine.templates.Register("Inventory/ItemBubble", [](GameObject* parent) {
        auto* root = GameObject::Create("ItemBubble", parent);
        GameObject::Create("Icon", root);
        root->AddComponent<Recorder>("bubble");
        return root;
    });
    auto* panel = GameObject::Create("Panel");
    auto* copy = Instantiate("Inventory/ItemBubble", panel);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), panel);
    // Find takes a path with slashes and goes down one level for each part.
    EXPECT_NE(panel->Find("ItemBubble/Icon"), nullptr);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"bubble.Awake", "bubble.OnEnable"}));
    EXPECT_EQ(Instantiate("Nope", panel), nullptr);
}

}  // namespace
