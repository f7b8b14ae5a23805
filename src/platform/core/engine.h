#pragma once
// The engine: one frame is one call of Tick(). Order within a frame:
//   scene loads/unloads, input, Start of new behaviours, fixed steps (FixedUpdate, physics, fixed-step
//   routines) as many as game time needs, Update, routines, LateUpdate, render, deferred destruction.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/core/time.h"

namespace wexo::platform {

class Engine {
public:
    Engine();
    ~Engine();
    static Engine* current() { return current_; }
    static Engine& Get() { return *current_; }

    Time time;
    SceneManager scenes;
    TemplateRegistry templates;

    // Hooks the other engine parts plug into the frame.
    std::function<void()> pollInput;                 // before the fixed steps
    std::function<void(float)> physicsStep;          // after FixedUpdate, per fixed step
    std::function<void()> render;                    // after LateUpdate
    std::function<void()> endOfFrame;                // after deferred destruction

    // Advances one frame by `unscaledDelta` seconds of real (or simulated) time.
    void Tick(float unscaledDelta);

    // While a build is open, new components wait with Awake/OnEnable until the outermost build ends,
    // so a builder can set their fields first (as a scene file would).
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    struct BuildScope {
        BuildScope() { Engine::Get().BeginBuild(); }
        ~BuildScope() { Engine::Get().EndBuild(); }
    };

    // Routines.
    RoutineHandle StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutinesOf(Behaviour* owner);
    void StopRoutinesOfObjectTree(GameObject* root);
    size_t runningRoutineCount() const;

    // Destroys every object of every scene now (used at shutdown and by tests).
    void DestroyAll();

private:
    friend class GameObject;
    friend class Behaviour;
    friend class SceneManager;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DestroyImmediate(GameObject*);

    void RegisterComponent(Component* c);
    void Activate(Behaviour* b);
    void CallOnEnable(Behaviour* b);
    void CallOnDisable(Behaviour* b);
    void RunFixedStep();
    void RunStarts();
    void ResumeRoutines(RoutineWait::Kind phase);
    void Resume(const std::shared_ptr<RoutineState>& r);
    void ProcessDestroyQueue();
    void DestroyObjectNow(GameObject* g);
    void DestroyComponentNow(Component* c);
    void TearDown(GameObject* g);
    void Compact();

    static Engine* current_;
    int buildDepth_ = 0;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<Behaviour>> behaviours_;
    std::vector<Ref<Behaviour>> toStart_;  // behaviours whose Start has not run yet
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    uint64_t nextRoutineId_ = 0;
    double fixedAccumulator_ = 0;
};

}  // namespace wexo::platform
