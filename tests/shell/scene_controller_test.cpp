// The boot, the fades and the scene switches of the scene controller.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/ui/canvas_group.h"
#include "progress/player_data.h"
#include "shell/scene_controller.h"

using namespace wexo::platform;
using wexo::shell::SceneController;

namespace {

// Each test gets its own engine with a persistent scene holding the fader and the controller.
// SetUp ticks no frame, so the starting scene is not there yet when a test body begins; tests that
// need it first call RunUntilShown("MainMenu").
class SceneControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hooks are static and outlive the fixture, so they are set before the controller
        // exists and reset in TearDown. Returning false reports that there is no save, which leads
        // the controller to a fresh record; the bank counts as loaded, so loads do not wait for
        // it.
        SceneController::loadPlayer = [](std::unique_ptr<wexo::progress::PlayerData>&) { return false; };
        SceneController::isMasterBankLoaded = [] { return true; };
        // Each scene builds one root object named after it, such as MainMenuRoot, by which a test
        // can tell that the scene's builder ran and not just that a scene of that name exists.
        for (const char* name : {"MainMenu", "CraftScene", "FightScene"})
            engine.scenes.RegisterScene(name, [name](Scene&) { GameObject::Create(std::string(name) + "Root"); });
        engine.scenes.LoadPersistentScene("Persistent", [&](Scene&) {
            auto* fader = GameObject::Create("Fader");
            group = fader->AddComponent<ui::CanvasGroup>();
            controller = GameObject::Create("SceneController")->AddComponent<SceneController>();
            // Both fields are set inside the builder, before the first Tick, because Start uses
            // the fader and the starting scene's name in that frame.
            controller->faderCanvasGroup = group;
            controller->startingSceneName = "MainMenu";
        });
    }
    void TearDown() override {
        SceneController::loadPlayer = nullptr;
        SceneController::isMasterBankLoaded = nullptr;
    }
    // Frames until the controller is idle with `scene` active; -1 if that never happens.
    int RunUntilShown(const std::string& scene, float dt = 1.0f / 60, int limit = 2000) {
        // No single condition is enough. isFading is also false between the two fades of a switch,
        // when the screen is still black, and the new scene is active before its fade-in has
        // ended. The opacity is compared with exactly 0, so a fade has to land on its target.
        // Since a Tick comes before the test, success returns at least 1, which is why callers
        // check for more than 0. At the default step, 2000 frames are about 33 seconds.
        for (int i = 1; i <= limit; ++i) {
            engine.Tick(dt);
            Scene* active = engine.scenes.GetActiveScene();
            if (!controller->isFading && active && active->name() == scene && group->alpha == 0) return i;
        }
        return -1;
    }
    // The engine belongs to the fixture and is destroyed after TearDown has run. The two pointers
    // below only borrow objects that live in its persistent scene.
    Engine engine;
    ui::CanvasGroup* group = nullptr;
    SceneController* controller = nullptr;
};

// The record is checked before any frame has run: the controller makes it while it is being
// created, and the active record is the very object the controller owns, not a copy.
TEST_F(SceneControllerTest, BootWithoutASaveMakesAFreshRecordAndFadesTheStartingSceneIn) {
    ASSERT_EQ(SceneController::instance, controller);
    EXPECT_TRUE(controller->newPlayerData);
    ASSERT_NE(controller->playerData, nullptr);
    EXPECT_EQ(wexo::progress::PlayerData::ActiveData(), controller->playerData.get());
    EXPECT_EQ(controller->playerData->starsEarned, 0);
    engine.Tick(1.0f / 60);  // Start: the fader goes black, the load is requested
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_GT(RunUntilShown("MainMenu"), 0);
    EXPECT_NE(engine.scenes.GetSceneByName("MainMenu")->Find("MainMenuRoot"), nullptr);
}

// The duplicate must neither take over the static instance nor replace the record. The pointer to
// the second controller is not used after the Tick, since its object may be gone by then; the cast
// to void only quiets the unused variable warning.
TEST_F(SceneControllerTest, ASecondControllerDestroysItselfAndKeepsTheFirstRecord) {
    auto* record = controller->playerData.get();
    auto* second = GameObject::Create("Second")->AddComponent<SceneController>();
    engine.Tick(1.0f / 60);
    EXPECT_EQ(SceneController::instance, controller);
    EXPECT_EQ(controller->playerData.get(), record);
    (void)second;
}

TEST_F(SceneControllerTest, AFadeLastsOneSecondWhateverTheFrameRate) {
    ASSERT_GT(RunUntilShown("MainMenu"), 0);
    // The three rates show that the fade advances by elapsed time and not by a fixed amount a
    // frame: about 30, 60 and 144 frames are expected.
    for (float fps : {30.0f, 60.0f, 144.0f}) {
        group->alpha = 1;
        controller->StartCoroutine(controller->Fade(0));
        int frames = 0;
        // The loop tests isFading before any Tick, so it relies on StartCoroutine running the fade
        // up to its first wait at once. The cap of 10000 frames turns a fade that does not end
        // into a failure instead of a hang.
        while (controller->isFading && frames < 10000) {
            engine.Tick(1 / fps);
            ++frames;
        }
        // The tolerance is one and a half frames, because a fade can only end on a frame boundary:
        // 0.05 s at 30 frames a second, about 0.01 s at 144.
        EXPECT_NEAR(frames / fps, 1.0, 1.5 / fps) << fps << " frames a second";
        EXPECT_FLOAT_EQ(group->alpha, 0);
        EXPECT_FALSE(group->blocksRaycasts) << "the pointer goes through once the fade ends";
    }
}

TEST_F(SceneControllerTest, AFadeToTheCurrentOpacityEndsInTheSameFrame) {
    ASSERT_GT(RunUntilShown("MainMenu"), 0);
    group->alpha = 0.5f;
    controller->StartCoroutine(controller->Fade(0.5f));
    // No Tick lies between the start and this check, so the whole coroutine has to finish within
    // StartCoroutine when there is no distance to cover.
    EXPECT_FALSE(controller->isFading);
}

TEST_F(SceneControllerTest, TheSecondRequestOfAFrameIsIgnored) {
    ASSERT_GT(RunUntilShown("MainMenu"), 0);
    controller->FadeAndLoadScene("CraftScene");
    EXPECT_TRUE(controller->isFading) << "the fade to black starts within the call";
    EXPECT_TRUE(group->blocksRaycasts);
    // This call comes while the fade to black is running, so it is dropped and not queued:
    // FightScene is not loaded even after CraftScene has been shown.
    controller->FadeAndLoadScene("FightScene");
    EXPECT_GT(RunUntilShown("CraftScene"), 0);
    EXPECT_EQ(engine.scenes.GetSceneByName("FightScene"), nullptr);
    EXPECT_EQ(engine.scenes.GetSceneByName("MainMenu"), nullptr) << "the old scene was unloaded";
    // The persistent scene stays loaded through every switch, so it and CraftScene make two.
    EXPECT_EQ(engine.scenes.sceneCount(), 2);
}

TEST_F(SceneControllerTest, ARequestBetweenTheTwoFadesIsCarriedOutAndLeavesOneGameplayScene) {
    // Asked for before the unload, during it and during the load: the latest request is shown, and no
    // earlier target stays loaded behind it.
    bool requested = false;
    // The rounds place the second request at three moments: 0 inside the BeforeSceneUnload event,
    // 1 as soon as the fade to black has ended, 2 one frame later.
    for (int when = 0; when < 3; ++when) {
        ASSERT_GT(RunUntilShown("MainMenu"), 0) << when;
        requested = false;
        // The flag limits the handler to one request a round, however often the event is raised.
        // It is captured by reference and declared outside the loop, so the reference stays valid
        // as long as the handler is subscribed.
        auto request = [this, &requested] {
            if (requested) return;
            requested = true;
            EXPECT_FALSE(controller->isFading) << "no fade runs between the two fades of a switch";
            EXPECT_TRUE(controller->FadeAndLoadScene("FightScene"));
        };
        if (when == 0) controller->BeforeSceneUnload.Subscribe(request);
        controller->FadeAndLoadScene("CraftScene");
        while (controller->isFading) engine.Tick(1.0f / 60);
        if (when > 0) {
            if (when == 2) engine.Tick(1.0f / 60);  // the unload has run, the load is pending
            request();
        }
        ASSERT_GT(RunUntilShown("FightScene"), 0) << when;
        EXPECT_TRUE(requested);
        EXPECT_EQ(engine.scenes.sceneCount(), 2) << "the persistent scene and FightScene, nothing else (" << when << ")";
        EXPECT_EQ(engine.scenes.GetSceneByName("CraftScene"), nullptr) << when;
        // Left subscribed, the handler of round 0 would fire again in round 1, once the flag is
        // reset, and its request would come before the unload instead of after it.
        controller->BeforeSceneUnload.Clear();
        // Sends the controller back to MainMenu, which the next round waits for at its top.
        controller->FadeAndLoadScene("MainMenu");
    }
}

TEST_F(SceneControllerTest, AnUnknownSceneIsRefusedAndTheCurrentOneStays) {
    ASSERT_GT(RunUntilShown("MainMenu"), 0);
    // The history is emptied first so that the message found below can only come from this
    // request.
    wexo::platform::ClearLogHistory();
    EXPECT_FALSE(controller->FadeAndLoadScene("Nonsense"));
    EXPECT_FALSE(controller->isFading) << "no fade to black for a switch that cannot happen";
    // 120 frames are two seconds, twice the length of a fade, so a switch that merely started late
    // would show up here.
    for (int i = 0; i < 120; ++i) engine.Tick(1.0f / 60);
    ASSERT_NE(engine.scenes.GetActiveScene(), nullptr);
    EXPECT_EQ(engine.scenes.GetActiveScene()->name(), "MainMenu");
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_NE(wexo::platform::LogHistory().find("Scene \"Nonsense\" is not registered; staying in MainMenu"),
              std::string::npos);
}

TEST_F(SceneControllerTest, TheLoadWaitsForTheSoundBankButNotForEver) {
    ASSERT_GT(RunUntilShown("MainMenu"), 0);
    engine.scenes.RegisterScene("Probe", [](Scene&) {});
    struct Case {
        float bankReadyAfter;  // seconds; negative: never
        // With the bank ready after 1 s the scene must appear between 0.9 and 1.5 s; with a bank
        // that does not load, the controller gives up waiting after about 5 s and shows the scene
        // anyway.
        float notBefore, shownBefore;
    } cases[] = {{1.0f, 0.9f, 1.5f}, {-1, 4.9f, 5.6f}};
    for (auto c : cases) {
        const double start = engine.time.time;
        Engine* e = &engine;
        SceneController::isMasterBankLoaded = [e, start, c] {
            return c.bankReadyAfter >= 0 && e->time.time - start >= c.bankReadyAfter;
        };
        // The coroutine is started directly, without the fades, so the time measured is that of
        // the load and its wait alone.
        controller->StartCoroutine(controller->LoadSceneAndSetActive("Probe"));
        double shownAt = -1;
        // 600 frames are ten seconds, well past the longest wait expected.
        for (int i = 0; i < 600 && shownAt < 0; ++i) {
            engine.Tick(1.0f / 60);
            Scene* active = engine.scenes.GetActiveScene();
            if (active && active->name() == "Probe") shownAt = engine.time.time - start;
        }
        EXPECT_GT(shownAt, c.notBefore) << c.bankReadyAfter;
        EXPECT_LT(shownAt, c.shownBefore) << c.bankReadyAfter;
        SceneController::isMasterBankLoaded = [] { return true; };
        // Probe is unloaded and MainMenu made active again before the next case; with Probe still
        // active, that case would see it on its first frame and measure no wait.
        engine.scenes.UnloadSceneAsync(engine.scenes.GetSceneByName("Probe"));
        engine.Tick(1.0f / 60);
        engine.scenes.SetActiveScene(engine.scenes.GetSceneByName("MainMenu"));
    }
}

TEST(SpeedRunTimer, CountsOnlyWhileTheRunLastsAndNeverBelowZero) {
    using wexo::progress::PlayerData;
    const DateTime start = DateTime::FromCivil(2024, 5, 1, 12, 0, 0, DateTimeKind::Local);
    const TimeSpan minute{TimeSpan::kTicksPerMinute};
    // kMaxDateTime as the finish stands for a run that has not been finished, and an empty `shown`
    // means that there is no time to display. A finished run keeps its own length: with the finish
    // 40 minutes after the start, the result is 40 minutes even when the clock is at 90. A finish
    // before the start belongs to another run and gives nothing.
    struct Case {
        const char* what;
        bool active;
        DateTime finish;
        DateTime now;
        std::optional<TimeSpan> shown;
    } cases[] = {
        {"running", true, PlayerData::kMaxDateTime, start + TimeSpan{3 * minute.ticks}, TimeSpan{3 * minute.ticks}},
        {"clock set back", true, PlayerData::kMaxDateTime, start + TimeSpan{-5 * minute.ticks}, TimeSpan{0}},
        {"chapter complete", false, start + TimeSpan{40 * minute.ticks}, start + TimeSpan{90 * minute.ticks},
         TimeSpan{40 * minute.ticks}},
        {"ended without finishing", false, PlayerData::kMaxDateTime, start + TimeSpan{9 * minute.ticks}, std::nullopt},
        {"finish of an earlier run", false, start + TimeSpan{-60 * minute.ticks}, start + TimeSpan{minute.ticks},
         std::nullopt},
    };
    for (const auto& c : cases) {
        PlayerData d;
        d.currentRunStartTime = start;
        d.runIsActive = c.active;
        d.currentRunFinishTime = c.finish;
        EXPECT_EQ(SceneController::SpeedRunElapsed(d, c.now), c.shown) << c.what;
    }
}

// Hours wrap at 24 and fractions of a second are cut, not rounded: one day, 1 h, 3 min and 4 s
// gives 01:03:04, and 999 ms after 23:59:59 still shows 23:59:59.
TEST(SpeedRunTimer, DropsWholeDays) {
    struct Case {
        TimeSpan elapsed;
        const char* text;
    } cases[] = {
        {TimeSpan{TimeSpan::kTicksPerDay + TimeSpan::kTicksPerHour + 3 * TimeSpan::kTicksPerMinute + 4 * TimeSpan::kTicksPerSecond}, "01:03:04"},
        {TimeSpan{0}, "00:00:00"},
        {TimeSpan{23 * TimeSpan::kTicksPerHour + 59 * TimeSpan::kTicksPerMinute + 59 * TimeSpan::kTicksPerSecond + 999 * TimeSpan::kTicksPerMillisecond}, "23:59:59"},
    };
    for (auto& c : cases) EXPECT_EQ(SceneController::FormatSpeedRunTime(c.elapsed), c.text);
}

}  // namespace
