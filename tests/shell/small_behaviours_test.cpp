// The platform switch, the navigation button, the scene music starter and the listener switch.
#include <gtest/gtest.h>

#include "../platform/audio/audio_fixture.h"
#include "platform/core/engine.h"
#include "platform/services/services.h"
#include "platform/ui/canvas_group.h"
#include "progress/player_data.h"
#include "shell/basic_nav_button.h"
#include "shell/editor_audio_listener_on.h"
#include "shell/scene_controller.h"
#include "shell/scene_music_switch.h"
#include "shell/toggle_on_off.h"

namespace wexo::shell {
namespace {

using namespace wexo::platform;

TEST(ToggleOnOff, ShowsItsObjectOnlyOnFlaggedPlatforms) {
    struct Case {
        PlatformKind platform;
        bool shown;
    } cases[] = {
        {PlatformKind::Android, true},      {PlatformKind::IPhonePlayer, false}, {PlatformKind::WebGLPlayer, false},
        {PlatformKind::LinuxPlayer, true},  {PlatformKind::WindowsPlayer, true}, {PlatformKind::OSXPlayer, true},
        {PlatformKind::Editor, false},
    };
    // Each platform gets a new engine and object, because the component may have switched the
    // object off in the case before. The override is set before the object is created, so it is in
    // force when the component reads the platform.
    for (auto& c : cases) {
        Engine engine;
        SetPlatformOverride(c.platform);
        GameObject* quit = GameObject::Create("QuitButton");
        auto* t = quit->AddComponent<ToggleOnOff>();
        t->android = true;
        // The standalone flag covers the Linux, Windows and macOS players together, which is why
        // all three are expected to show the object.
        t->standalone = true;  // webgl, ios and editor off
        engine.Tick(1 / 60.f);
        EXPECT_EQ(quit->activeSelf(), c.shown) << PlatformName(c.platform);
    }
    // The override is global and would otherwise carry over into later tests.
    ClearPlatformOverride();
}

// An empty behaviour is enough here, since only its enabled flag is looked at.
struct Listener : Behaviour {};

TEST(EditorAudioListenerOn, EnablesTheListenerWhenTheSceneStarts) {
    Engine engine;
    GameObject* cam = GameObject::Create("Camera");
    auto* listener = cam->AddComponent<Listener>();
    listener->SetEnabled(false);
    cam->AddComponent<EditorAudioListenerOn>()->audioListener = listener;
    // Adding the component changes nothing by itself; the listener is switched on by the frame
    // that follows.
    EXPECT_FALSE(listener->enabled());
    engine.Tick(1 / 60.f);
    EXPECT_TRUE(listener->enabled());
    // Without a listener set there is nothing to do, and no failure.
    GameObject::Create("Other")->AddComponent<EditorAudioListenerOn>();
    engine.Tick(1 / 60.f);
}

// A persistent scene with a scene controller, as the game boots, over the test event table.
class WithSceneController : public audio::testing::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        audio::AudioConfig config;
        config.roots = {root_};
        config.dummyDriver = true;
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // with the controller still null.
        ASSERT_TRUE(audio::Audio().Init(config));
        SceneController::loadPlayer = [](std::unique_ptr<progress::PlayerData>&) { return false; };  // no save: a fresh record
        SceneController::isMasterBankLoaded = [] { return true; };
        for (const char* name : {"MainMenu", "CraftScene"})
            engine.scenes.RegisterScene(name, [name](Scene&) { GameObject::Create(std::string(name) + "Root"); });
        engine.scenes.LoadPersistentScene("Persistent", [&](Scene&) {
            auto* fader = GameObject::Create("Fader");
            controller = GameObject::Create("SceneController")->AddComponent<SceneController>();
            controller->faderCanvasGroup = fader->AddComponent<ui::CanvasGroup>();
            controller->startingSceneName = "MainMenu";
        });
    }
    void TearDown() override {
        // The objects go first, while the audio system is still running, because the controller
        // holds an event instance. The base fixture is torn down last, as it was set up first.
        engine.DestroyAll();
        audio::Audio().Shutdown();
        SceneController::loadPlayer = nullptr;
        SceneController::isMasterBankLoaded = nullptr;
        AudioTest::TearDown();
    }
    // Steps whole frames at 60 a second and drops any fraction: Run(0.5f) is 30 frames.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.Tick(1 / 60.f);
    }
    Engine engine;
    SceneController* controller = nullptr;
};

TEST_F(WithSceneController, NavButtonSwitchesScenesWithTheFade) {
    // Three seconds leave room for the load and the one-second fade-in of the starting scene.
    Run(3);
    ASSERT_EQ(engine.scenes.GetActiveScene()->name(), "MainMenu");
    auto* nav = GameObject::Create("PlayButton")->AddComponent<BasicNavButton>();
    nav->GoToScene("CraftScene");
    // Half a second is about the middle of the fade to black, so the switch is under way but
    // cannot have reached the unload.
    Run(0.5f);
    EXPECT_TRUE(controller->isFading);  // still fading out
    Run(3);
    EXPECT_EQ(engine.scenes.GetActiveScene()->name(), "CraftScene");
    EXPECT_EQ(engine.scenes.GetSceneByName("MainMenu"), nullptr);
}

TEST_F(WithSceneController, SecondMusicStartReplacesTheFirstWhichFadesOut) {
    Run(0.1f);
    auto* a = GameObject::Create("MenuMusic")->AddComponent<SceneMusicSwitch>();
    a->sceneMusicEvent = "event:/Test/Loop";  // fades out over 0.5 s
    engine.Tick(1 / 60.f);                     // Start plays it by default
    // A handle of its own is kept, because StartMusic below puts another instance into the
    // controller's field and the first one could not be followed from there.
    audio::EventInstance first = controller->currentMusicEventInstance;
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(first.GetPlaybackState(), audio::PlaybackState::Playing);

    auto* b = GameObject::Create("CraftMusic")->AddComponent<SceneMusicSwitch>();
    b->sceneMusicEvent = "event:/Test/Music";
    // With this off, the Tick leaves the controller's current music alone, and only the explicit
    // StartMusic replaces it.
    b->playByDefault = false;
    engine.Tick(1 / 60.f);
    EXPECT_EQ(controller->currentMusicEventInstance.Path(), "event:/Test/Loop");  // not started by itself
    b->StartMusic();
    EXPECT_EQ(controller->currentMusicEventInstance.Path(), "event:/Test/Music");
    EXPECT_EQ(controller->currentMusicEventInstance.GetPlaybackState(), audio::PlaybackState::Playing);
    EXPECT_EQ(first.GetPlaybackState(), audio::PlaybackState::Stopping);
    // The audio system is advanced directly, without an engine frame. 0.6 s is longer than the 0.5
    // s fade-out, so the first instance has to be stopped while the second plays on.
    audio::Audio().Update(0.6f);
    EXPECT_EQ(first.GetPlaybackState(), audio::PlaybackState::Stopped);
    EXPECT_TRUE(controller->currentMusicEventInstance.IsPlaying());
}

TEST_F(WithSceneController, WithoutAControllerMusicStillPlaysAndNavigationDoesNothing) {
    // Destroying the persistent scene also clears the static instance, which both the music
    // starter and the navigation button depend on.
    engine.DestroyAll();  // no persistent scene: a gameplay scene run on its own
    ASSERT_EQ(SceneController::instance, nullptr);
    auto* m = GameObject::Create("Music")->AddComponent<SceneMusicSwitch>();
    m->sceneMusicEvent = "event:/Test/Loop";
    m->playByDefault = false;
    m->StartMusic();  // played, kept by nobody: nothing to check but that it runs and logs no error
    // Cleared here so that the message searched for below comes from the navigation button.
    ClearLogHistory();
    GameObject::Create("Nav")->AddComponent<BasicNavButton>()->GoToScene("CraftScene");
    engine.Tick(1 / 60.f);
    EXPECT_NE(LogHistory().find("no scene controller"), std::string::npos);
    // CraftScene was registered in SetUp, so its absence shows that no load was requested, not
    // that the name was unknown.
    EXPECT_EQ(engine.scenes.GetSceneByName("CraftScene"), nullptr);
}

}  // namespace
}  // namespace wexo::shell
