/*
 * Runs the frame loop and the life of behaviours, timed routines and game objects. Tick advances
 * time, then calls Start, fixed steps, Update, routines, LateUpdate and rendering, and carries out
 * queued destruction last. Behaviours enter through RegisterComponent and are woken at once, or
 * when the outermost build ends. Routines are coroutines whose RoutineState records what they wait
 * for; ResumeRoutines checks those waits and Resume continues the ones that are ready. Hooks may
 * create or destroy things at nearly any point, which is why lists are copied, moved out or walked
 * by index.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <exception>

#include "platform/services/log.h"

namespace wexo::platform {

Engine* Engine::current_ = nullptr;

namespace {
// The routine whose code is running now, null outside of one. Resume sets and restores it; SetWait
// and await_ready use it to learn who is waiting.
RoutineState* gCurrentRoutine = nullptr;
}

namespace detail {
RoutineState* CurrentRoutine() { return gCurrentRoutine; }
// Notes the frame and fixed step of the wait along with its kind, so ResumeRoutines does not
// continue a routine in the same frame or step in which it began to wait.
void SetWait(RoutineWait wait) {
    if (!gCurrentRoutine) return;
    gCurrentRoutine->wait = std::move(wait);
    if (Engine* e = Engine::current()) {
        gCurrentRoutine->suspendedFrame = e->time.frameCount;
        // Adding 0.5 rounds to the nearest step: 0.06 / 0.02 may come out just below 3, and plain
        // truncation would give 2.
        gCurrentRoutine->suspendedFixedStep = static_cast<long>(e->time.fixedTime / e->time.fixedDeltaTime + 0.5);
    }
}
double GameTimeNow() { return Engine::current() ? Engine::current()->time.time : 0; }
}  // namespace detail

void Routine::promise_type::unhandled_exception() {
    // Rethrowing is the way to reach the exception by type. It ends here, so a failing routine
    // does not take the frame down.
    try {
        throw;
    } catch (const std::exception& e) {
        LogErrorF("A timed routine failed: {}", e.what());
    } catch (...) {
        LogError("A timed routine failed with an unknown error");
    }
    // A failed routine counts as finished, so a parent awaiting it carries on instead of waiting
    // forever.
    if (state) state->done = true;
}

// Starts the awaited routine under the parent's owner and runs it to its first wait. If it is
// already over by then, or could not start, the parent goes on without suspending.
bool Routine::await_ready() {
    RoutineState* parent = gCurrentRoutine;
    if (!state_ || !Engine::current()) return true;
    Behaviour* owner = parent ? parent->owner : nullptr;
    Engine::Get().StartRoutine(owner, *this);
    return state_->done || state_->stopped;
}

void Routine::await_suspend(std::coroutine_handle<>) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Routine;
    // StartRoutine has restored the parent as the current routine by now, so this wait lands on
    // the parent and not on the child.
    w.child = state_;
    detail::SetWait(std::move(w));
}

void RoutineHandle::Stop() {
    // Only sets a flag: a routine that stops itself still runs to its next wait. Compact removes
    // it later.
    if (auto s = state_.lock()) s->stopped = true;
}

// --- Behaviour -------------------------------------------------------------

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Before Awake, or on an inactive object, only the flag changes; Activate reads it when the
    // behaviour wakes.
    if (!gameObject() || !gameObject()->activeInHierarchy() || !awoken_) return;
    if (value)
        Engine::Get().CallOnEnable(this);
    else
        Engine::Get().CallOnDisable(this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) { return Engine::Get().StartRoutine(this, std::move(routine)); }
void Behaviour::StopCoroutine(RoutineHandle handle) { handle.Stop(); }
void Behaviour::StopAllCoroutines() { Engine::Get().StopRoutinesOf(this); }

// --- Engine ----------------------------------------------------------------

Engine::Engine() { current_ = this; }

Engine::~Engine() {
    // Runs while current_ is still set, because the teardown hooks may ask for the engine.
    DestroyAll();
    routines_.clear();
    // Another engine may have been created since and become current; that one must stay.
    if (current_ == this) current_ = nullptr;
}

void Engine::DestroyAll() {
    // All scenes are marked before the first hook runs, so a hook in one scene already finds the
    // others unloading.
    for (auto& s : scenes.scenes_) s->unloading_ = true;
    for (auto& s : scenes.scenes_)
        for (auto* root : s->GetRootGameObjects()) TearDown(root);
    for (auto& s : scenes.scenes_) s->roots_.clear();
    scenes.scenes_.clear();
    scenes.active_ = nullptr;
    scenes.pending_.clear();
    Compact();
}

void Engine::RegisterComponent(Component* c) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        behaviours_.emplace_back(b);
        toStart_.emplace_back(b);
    }
    // During a build the object tree is incomplete, so Awake has to wait for EndBuild.
    if (buildDepth_ > 0) {
        pendingAwake_.emplace_back(c);
        return;
    }
    if (auto* b = dynamic_cast<Behaviour*>(c); b && c->gameObject()->activeInHierarchy()) Activate(b);
}

void Engine::EndBuild() {
    // Builds can nest; only the end of the outermost one wakes anything.
    if (--buildDepth_ > 0) return;
    // Moved out first, because an Awake may build more objects and fill pendingAwake_ again while
    // this loop runs.
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (auto& ref : pending) {
        auto* b = dynamic_cast<Behaviour*>(ref.get());
        if (b && b->gameObject()->activeInHierarchy()) Activate(b);
    }
}

void Engine::Activate(Behaviour* b) {
    if (!b->awoken_) {
        if (buildDepth_ > 0) return;  // EndBuild will wake it
        b->awoken_ = true;
        b->Awake();
        if (!b->IsAlive()) return;
    }
    // Checked after Awake, which may have disabled the behaviour or deactivated its object.
    if (b->enabled_ && b->gameObject()->activeInHierarchy()) CallOnEnable(b);
}

// The flag pairs each OnEnable with one OnDisable. It is set before the hook, so a hook that
// toggles the behaviour does not get the same call twice.
void Engine::CallOnEnable(Behaviour* b) {
    if (b->enabledCalled_) return;
    b->enabledCalled_ = true;
    b->OnEnable();
}

void Engine::CallOnDisable(Behaviour* b) {
    if (!b->enabledCalled_) return;
    b->enabledCalled_ = false;
    b->OnDisable();
}

RoutineHandle Engine::StartRoutine(Behaviour* owner, Routine routine) {
    auto state = routine.state();
    if (!state || state->done) return RoutineHandle(state);
    if (owner && !owner->gameObject()->activeInHierarchy()) {
        LogWarningF("A routine of '{}' was not started: its object is inactive", owner->gameObject()->name);
        state->stopped = true;
        return RoutineHandle(state);
    }
    state->owner = owner;
    state->id = ++nextRoutineId_;
    if (gCurrentRoutine) {
        // The parent is needed as a shared pointer, which only the list holds. A parent is also
        // noted for routines that are started but not awaited; Resume tells the two apart by the
        // parent's wait.
        for (auto& r : routines_)
            if (r.get() == gCurrentRoutine) state->parent = r;
    }
    // Listed before it first runs, so routines it starts during that run can find it as their
    // parent.
    routines_.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void Engine::Resume(const std::shared_ptr<RoutineState>& r) {
    // The running test keeps a coroutine that is already on the call stack from being resumed a
    // second time.
    if (r->done || r->stopped || r->running) return;
    // Resumes nest when a routine starts another, so the outer one must be put back afterwards.
    RoutineState* previous = gCurrentRoutine;
    gCurrentRoutine = r.get();
    r->wait = {};
    r->running = true;
    r->handle.resume();
    r->running = false;
    gCurrentRoutine = previous;
    if (r->done) {
        // A routine that awaited this one carries on in the same frame, as nested routines do.
        auto parent = r->parent.lock();
        // A parent still running is inside await_ready and sees the finished child by itself. The
        // child test leaves alone a parent that waits for some other routine.
        if (parent && !parent->running && parent->wait.kind == RoutineWait::Kind::Routine && parent->wait.child == r)
            Resume(parent);
    }
}

void Engine::StopRoutinesOf(Behaviour* owner) {
    for (auto& r : routines_)
        if (r->owner == owner) r->stopped = true;
}

void Engine::StopRoutinesOfObjectTree(GameObject* root) {
    for (auto& r : routines_)
        if (r->owner && !r->stopped) {
            GameObject* g = r->owner->gameObject();
            if (g == root || g->IsChildOf(root)) r->stopped = true;
        }
}

size_t Engine::runningRoutineCount() const {
    return std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->done && !r->stopped; });
}

void Engine::ResumeRoutines(RoutineWait::Kind phase) {
    // A copy, since a resumed routine may start others and grow routines_; it also keeps each
    // state alive through the pass.
    auto snapshot = routines_;
    long fixedStep = static_cast<long>(time.fixedTime / time.fixedDeltaTime + 0.5);
    for (auto& r : snapshot) {
        if (r->done || r->stopped || r->running) continue;
        if (r->owner && !r->owner->IsAlive()) {
            r->stopped = true;
            continue;
        }
        const RoutineWait& w = r->wait;
        bool ready = false;
        if (phase == RoutineWait::Kind::FixedStep) {
            // fixedTime has already moved on in RunFixedStep. A wait begun in Update after step 3
            // ends in step 4; one begun during step 4 ends in step 5.
            ready = w.kind == RoutineWait::Kind::FixedStep && fixedStep > r->suspendedFixedStep;
        } else if (time.frameCount > r->suspendedFrame) {
            switch (w.kind) {
                case RoutineWait::Kind::Frame: ready = true; break;
                case RoutineWait::Kind::GameTime: ready = time.time >= w.untilTime - 1e-9; break;
                case RoutineWait::Kind::Predicate: ready = !w.predicate || w.predicate(); break;
                // A stopped child never resumes its parent, so the parent is released here, on a
                // later frame than the wait began.
                case RoutineWait::Kind::Routine: ready = !w.child || w.child->done || w.child->stopped; break;
                default: break;
            }
        }
        if (ready) Resume(r);
    }
}

void Engine::RunFixedStep() {
    time.inFixedStep = true;
    float frameDelta = time.deltaTime;
    // Code reading deltaTime inside a fixed step gets the step length; the frame's value is put
    // back at the end.
    time.deltaTime = time.fixedDeltaTime;
    time.fixedTime += time.fixedDeltaTime;
    // Behaviours added by a hook go to the end and are left out of this pass. Walking by index
    // survives the vector growing, and entries are removed only in Compact.
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i].get();
        if (b && b->started_ && b->isActiveAndEnabled()) b->FixedUpdate();
    }
    if (physicsStep) physicsStep(time.fixedDeltaTime);
    ResumeRoutines(RoutineWait::Kind::FixedStep);
    time.deltaTime = frameDelta;
    time.inFixedStep = false;
}

void Engine::RunStarts() {
    // Only the behaviours still waiting are visited (in the order they were made); a Start may make more,
    // which wait for the next pass.
    if (toStart_.empty()) return;
    size_t n = toStart_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = toStart_[i].get();
        if (b && !b->started_ && b->awoken_ && b->isActiveAndEnabled()) {
            // Set before the call, so Start runs once even if it leads back here.
            b->started_ = true;
            b->Start();
        }
    }
    // Disabled or inactive behaviours stay in the list and get their Start in the first pass after
    // they become active.
    std::erase_if(toStart_, [](const Ref<Behaviour>& r) { return !r || r->started_; });
}

void Engine::Tick(float unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    ++time.frameCount;
    scenes.ProcessPending();
    if (pollInput) pollInput();

    time.unscaledDeltaTime = unscaledDelta;
    time.unscaledTime += unscaledDelta;
    // The cap limits how many fixed steps a long frame can cause. With a 0.5 s frame, a maximum of
    // 0.1 and timeScale 0.5, game time advances 0.05; unscaledTime still gets the full 0.5.
    float delta = std::min(unscaledDelta, time.maximumDeltaTime) * std::max(0.0f, time.timeScale);
    time.deltaTime = delta;
    time.time += delta;

    // Start runs before a behaviour's first fixed step and first Update.
    RunStarts();
    // As many fixed steps as game time requires (none while paused).
    while (time.fixedTime + time.fixedDeltaTime <= time.time + 1e-9) RunFixedStep();

    // Behaviours created during the fixed steps get their Start before the first Update.
    RunStarts();
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i].get();
        if (b && b->started_ && b->isActiveAndEnabled()) b->Update();
    }
    ResumeRoutines(RoutineWait::Kind::Frame);
    n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i].get();
        if (b && b->started_ && b->isActiveAndEnabled()) b->LateUpdate();
    }
    if (render) render();
    // After rendering, so objects passed to Destroy stay in place for the rest of their last
    // frame.
    ProcessDestroyQueue();
    Compact();
    if (endOfFrame) endOfFrame();
}

void Engine::Compact() {
    std::erase_if(behaviours_, [](auto& r) { return !r; });
    // A stopped routine that is still running is kept, because its coroutine is on the call stack.
    std::erase_if(routines_, [](auto& r) { return (r->done || r->stopped) && !r->running; });
}

// --- destruction -------------------------------------------------------------

void Destroy(GameObject* object) {
    // The flag keeps an object from being queued twice; TearDown sets it too, so hooks cannot
    // queue objects already being torn down.
    if (!object || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    Engine::Get().destroyObjects_.emplace_back(object);
}

void Destroy(Component* component) {
    if (!component) return;
    Engine::Get().destroyComponents_.emplace_back(component);
}

void DestroyImmediate(GameObject* object) {
    if (object) Engine::Get().DestroyObjectNow(object);
}

void Engine::ProcessDestroyQueue() {
    // Hooks may queue further destruction; keep going until the queues are empty.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Moved to a local list because OnDisable and OnDestroy may call Destroy and append to the
        // member. Refs emptied by an earlier destruction are passed over.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& c : comps)
            if (c) DestroyComponentNow(c.get());
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& g : objs)
            if (g) DestroyObjectNow(g.get());
    }
}

void Engine::TearDown(GameObject* root) {
    // Routines stop before the hooks, so none of them resumes on an object that is being taken
    // apart.
    StopRoutinesOfObjectTree(root);
    // OnDisable for the whole tree first, then OnDestroy, parents before children.
    std::vector<Ref<Behaviour>> all;
    // The whole tree is on its way out, so hooks that run now (a trigger firing as its object goes)
    // can tell its objects from the ones that stay.
    auto collect = [&](auto&& self, GameObject* g) -> void {
        g->destroyRequested_ = true;
        for (auto& c : g->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) all.emplace_back(b);
        for (auto& ch : g->children_) self(self, ch.get());
    };
    collect(collect, root);
    for (auto& b : all)
        if (b) CallOnDisable(b.get());
    // OnDestroy pairs with Awake: a behaviour that never woke gets none.
    for (auto& b : all)
        if (b && b->awoken_) b->OnDestroy();
}

void Engine::DestroyObjectNow(GameObject* g) {
    if (!g->IsAlive()) return;
    TearDown(g);
    if (!g->IsAlive()) return;
    // The object leaves its owner's list first and is released after that, once all hooks have
    // run.
    auto owned = g->DetachFromOwner();
    owned.reset();
}

void Engine::DestroyComponentNow(Component* c) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        StopRoutinesOf(b);
        CallOnDisable(b);
        if (b->awoken_) b->OnDestroy();
    }
    if (!c->IsAlive()) return;
    auto& list = c->gameObject()->components_;
    // Erasing the owning entry frees the component, so c must not be used after this.
    std::erase_if(list, [c](auto& p) { return p.get() == c; });
}

// --- templates -----------------------------------------------------------------

GameObject* Instantiate(const std::string& templateName, GameObject* parent) {
    Engine& engine = Engine::Get();
    const TemplateFactory* factory = engine.templates.Get(templateName);
    if (!factory) {
        LogErrorF("Instantiate: no template named '{}'", templateName);
        return nullptr;
    }
    // Has to cover the factory call: while a build is open, RegisterComponent queues behaviours
    // instead of waking them in a half-built tree.
    Engine::BuildScope build;
    return (*factory)(parent);
}

}  // namespace wexo::platform
