// Timed routines: waits on game time, frames, fixed steps, conditions and other routines.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/multicast.h"

using namespace wexo::platform;

namespace {

// Has no hooks of its own; it is there to own the routines, which stop when its object is switched
// off or destroyed.
struct Host : Behaviour {};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes.LoadPersistentScene("Test", [](Scene&) {});
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
    Engine engine;
    Host* host = nullptr;
};

// The routine keeps a reference to the counter, so the variable must outlive the routine or the
// routine must be stopped first.
Routine Count(int& steps) {
    for (;;) {
        ++steps;
        co_await NextFrame{};
    }
}

Routine WaitThenMark(float seconds, bool& done) {
    co_await WaitSeconds{seconds};
    done = true;
}

TEST_F(RoutineTest, RunsSynchronouslyToTheFirstWaitThenOncePerFrame) {
    int steps = 0;
    host->StartCoroutine(Count(steps));
    EXPECT_EQ(steps, 1);
    Frames(3);
    // One step inside StartCoroutine plus one in each of three frames.
    EXPECT_EQ(steps, 4);
}

TEST_F(RoutineTest, WaitSecondsFollowsGameTimeAndPausesAtTimeScaleZero) {
    // Half a second is 30 frames at scale 1 and 15 at scale 2. The cases stay a frame away from
    // those counts, so that rounding in the summed time cannot decide the result.
    struct Case {
        float timeScale;
        int frames;
        bool expectDone;
    } cases[] = {{1, 29, false}, {1, 31, true}, {0, 600, false}, {2, 16, true}};
    for (auto c : cases) {
        engine.time.timeScale = c.timeScale;
        bool done = false;
        host->StartCoroutine(WaitThenMark(0.5f, done));
        Frames(c.frames);
        EXPECT_EQ(done, c.expectDone) << "scale " << c.timeScale << " frames " << c.frames;
        // At scale 0 the routine is still waiting and holds a reference to this pass's done, which
        // is about to go out of scope.
        host->StopAllCoroutines();
    }
}

TEST_F(RoutineTest, FixedStepsFollowGameTime) {
    int fixed = 0;
    // The counter is a parameter, not a capture: parameters are kept in the coroutine's own frame,
    // while captures stay in the lambda object.
    auto r = [](int& n) -> Routine {
        for (;;) {
            co_await NextFixedStep{};
            ++n;
        }
    };
    host->StartCoroutine(r(fixed));
    Frames(60);  // one second: 50 steps of 0.02 s
    EXPECT_NEAR(fixed, 50, 1);
    engine.time.timeScale = 0;
    int before = fixed;
    Frames(60);
    EXPECT_EQ(fixed, before) << "no physics steps while paused";
}

Routine Inner(int& log) {
    // Each step appends a digit, so 123 proves both that all the steps ran and their order.
    log = log * 10 + 1;
    co_await WaitSeconds{0.1f};
    log = log * 10 + 2;
}

Routine Outer(int& log) {
    co_await Inner(log);
    log = log * 10 + 3;  // resumes in the same frame the inner routine ends
}

TEST_F(RoutineTest, AwaitingARoutineResumesWhenItEnds) {
    int log = 0;
    host->StartCoroutine(Outer(log));
    EXPECT_EQ(log, 1);
    // Seven frames are about 0.117 s, just past the 0.1 s wait; six would land on its edge.
    Frames(7);
    EXPECT_EQ(log, 123);
}

TEST_F(RoutineTest, StoppedByHandleByDeactivationAndByDestruction) {
    int a = 0, b = 0, c = 0;
    auto h = host->StartCoroutine(Count(a));
    h.Stop();
    auto* other = GameObject::Create("Other")->AddComponent<Host>();
    other->StartCoroutine(Count(b));
    other->gameObject()->SetActive(false);
    auto* third = GameObject::Create("Third")->AddComponent<Host>();
    third->StartCoroutine(Count(c));
    Destroy(third->gameObject());
    Frames(5);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // Destruction waits for the end of the frame, so the routine may take one more step after its
    // first.
    EXPECT_LE(c, 2);
    other->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(b, 1) << "reactivation does not restart a stopped routine";
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilAndAsyncOperations) {
    bool flag = false, passed = false;
    auto r = [](bool& f, bool& p) -> Routine {
        co_await WaitUntil{[&f] { return f; }};
        p = true;
    };
    host->StartCoroutine(r(flag, passed));
    Frames(3);
    EXPECT_FALSE(passed);
    flag = true;
    Frames(1);
    EXPECT_TRUE(passed);

    engine.scenes.RegisterScene("S", [](Scene&) {});
    bool loaded = false;
    auto load = [](bool& l) -> Routine {
        // The load finishes and the waiting routine resumes within the same Tick.
        co_await Engine::Get().scenes.LoadSceneAsync("S");
        l = true;
    };
    host->StartCoroutine(load(loaded));
    EXPECT_FALSE(loaded);
    Frames(1);
    EXPECT_TRUE(loaded);
}

TEST(Multicast, InvokesSubscribersInOrderAndToleratesUnsubscribeDuringInvoke) {
    Multicast<int> cb;
    std::vector<int> seen;
    // Declared before the first subscriber, which captures it by reference; the real token is
    // filled in below. Removing the second subscriber takes effect within the running Invoke, so
    // 10 is never seen, and removing it again in the second Invoke does no harm.
    Multicast<int>::Token second = 0;
    cb.Subscribe([&](int v) {
        seen.push_back(v);
        cb.Unsubscribe(second);
    });
    second = cb.Subscribe([&](int v) { seen.push_back(v * 10); });
    EXPECT_TRUE(cb.HasSubscribers());
    cb.Invoke(1);
    cb.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

}  // namespace
