#pragma once
// Timed routines as C++20 coroutines: `co_await WaitSeconds{0.25f}`, `co_await NextFrame{}`,
// `co_await NextFixedStep{}`, `co_await WaitUntil{pred}`, `co_await otherRoutine()`, `co_await asyncOp`.
// A routine belongs to a behaviour and stops with it (destroyed or its object deactivated).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace wexo::platform {

class Behaviour;
struct RoutineState;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Frame, FixedStep, GameTime, Predicate, Routine } kind = Kind::None;
    double untilTime = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> child;
};

struct RoutineState {
    std::coroutine_handle<> handle;
    RoutineWait wait;
    bool done = false;
    bool stopped = false;
    bool running = false;
    uint64_t id = 0;
    long suspendedFrame = 0;       // frame / fixed step in which the current wait began
    long suspendedFixedStep = 0;
    Behaviour* owner = nullptr;
    std::weak_ptr<RoutineState> parent;  // a routine waiting for this one to end
    ~RoutineState() {
        if (handle) handle.destroy();
    }
};

class Routine {
public:
    struct promise_type {
        // The state owns the coroutine frame (and destroys it), so the frame only points back at it.
        RoutineState* state = nullptr;
        Routine get_return_object() {
            auto s = std::make_shared<RoutineState>();
            s->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            state = s.get();
            return Routine(std::move(s));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            state->done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    const std::shared_ptr<RoutineState>& state() const { return state_; }

    // Awaiting a routine starts it (owned by the awaiting routine's owner) and resumes when it ends.
    bool await_ready();
    void await_suspend(std::coroutine_handle<>);
    void await_resume() {}

private:
    std::shared_ptr<RoutineState> state_;
};

// Handle of a started routine; stop it through its owner or RoutineHandle::Stop.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const {
        auto s = state_.lock();
        return s && !s->done && !s->stopped;
    }
    void Stop();
    explicit operator bool() const { return !state_.expired(); }

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
// The routine currently being resumed (its awaitables write their wait into it).
RoutineState* CurrentRoutine();
void SetWait(RoutineWait wait);
double GameTimeNow();
}  // namespace detail

struct WaitSeconds {
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<>) const {
        RoutineWait w;
        w.kind = RoutineWait::Kind::GameTime;
        w.untilTime = detail::GameTimeNow() + seconds;
        detail::SetWait(std::move(w));
    }
    void await_resume() const {}
};

struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<>) const {
        RoutineWait w;
        w.kind = RoutineWait::Kind::Frame;
        detail::SetWait(std::move(w));
    }
    void await_resume() const {}
};

struct NextFixedStep {
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<>) const {
        RoutineWait w;
        w.kind = RoutineWait::Kind::FixedStep;
        detail::SetWait(std::move(w));
    }
    void await_resume() const {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<>) const {
        RoutineWait w;
        w.kind = RoutineWait::Kind::Predicate;
        w.predicate = predicate;
        detail::SetWait(std::move(w));
    }
    void await_resume() const {}
};

// An engine operation that finishes on a later frame (scene loads and unloads).
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

struct WaitAsync {
    AsyncOperationPtr op;
    bool await_ready() const { return !op || op->isDone; }
    void await_suspend(std::coroutine_handle<>) const {
        RoutineWait w;
        w.kind = RoutineWait::Kind::Predicate;
        auto o = op;
        w.predicate = [o] { return o->isDone; };
        detail::SetWait(std::move(w));
    }
    void await_resume() const {}
};
inline WaitAsync operator co_await(const AsyncOperationPtr& op) { return WaitAsync{op}; }

}  // namespace wexo::platform
