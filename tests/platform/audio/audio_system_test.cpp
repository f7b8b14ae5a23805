/*
 * Plays events through the fixture's audio_ object and checks them by state, by log text and by
 * the level that Heard() reads. Init reads the event table, CreateInstance turns an event path
 * into a handle, and Start and Stop act on that handle. Fades and distance move on with Update,
 * which takes its time step from the test, while the mixer runs on real time, so a sound's natural
 * end has to be waited for. Bus volumes belong to the system and can be set before Init. The last
 * test checks the bus path functions on their own, without a system.
 */
#include "platform/audio/audio_system.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "platform/audio/event_table.h"
#include "audio_fixture.h"

namespace wexo::platform::audio::testing {
namespace {

TEST_F(AudioTest, MasterBankIsLoadedOnceTheTableIsRead) {
    EXPECT_FALSE(audio_.IsBankLoaded("Master"));
    ASSERT_TRUE(Init());
    EXPECT_TRUE(audio_.IsBankLoaded("Master"));
    // A bank that was not loaded reads false even after a good Init, so the query really depends
    // on the name.
    EXPECT_FALSE(audio_.IsBankLoaded("Music"));
    audio_.Shutdown();
    EXPECT_FALSE(audio_.IsBankLoaded("Master"));
}

TEST_F(AudioTest, MissingOrDamagedTableLeavesTheBankUnloadedAndSaysWhy) {
    // A null table means that no file is written at all; logged is a piece of the message that
    // Init must leave in the log.
    struct Case { const char* name; const char* table; const char* logged; };
    for (const Case& c : {Case{"missing", nullptr, "no event table"},
                          Case{"not json", "{\"events\": {", "is not an event table"},
                          Case{"no events", "{\"sounds\": {}}", "no \"events\" object"}}) {
        SCOPED_TRACE(c.name);
        // Each case starts with no table on disk; otherwise the "missing" case would read whatever
        // table was there before. Removing a file that does not exist is no error for fs::remove.
        fs::remove(root_ / "Audio/events.json");
        if (c.table) WriteTable(c.table);
        // Keeps the message of the case before from satisfying this case's search.
        ClearLogHistory();
        EXPECT_FALSE(Init());
        EXPECT_FALSE(audio_.IsBankLoaded("Master"));
        EXPECT_FALSE(audio_.IsEventKnown("event:/Test/OneShot"));
        EXPECT_NE(LogHistory().find(c.logged), std::string::npos) << LogHistory();
        audio_.PlayOneShot("event:/Test/OneShot");  // harmless
    }
}

// The two faults have different results: an entry without a "sound" is dropped and its path is
// unknown, while an entry whose WAV is missing stays known and gives a valid path to silence.
TEST_F(AudioTest, BadEntriesAreSkippedAndMissingSoundsNamed) {
    ASSERT_TRUE(Init());
    EXPECT_FALSE(audio_.IsEventKnown("event:/Test/Broken"));
    EXPECT_NE(LogHistory().find("event:/Test/Broken: no \"sound\"; skipped"), std::string::npos) << LogHistory();
    // A listed event whose file is gone is known but silent, and the log names the file.
    EXPECT_TRUE(audio_.IsEventKnown("event:/Test/NoFile"));
    EXPECT_NE(LogHistory().find("no Audio/missing.wav"), std::string::npos) << LogHistory();
    auto silent = audio_.CreateInstance("event:/Test/NoFile");
    silent.Start();
    EXPECT_FALSE(silent.IsPlaying());
    EXPECT_TRUE(audio_.IsEventKnown("event:/Test/OneShot"));
}

TEST_F(AudioTest, UnknownAndEmptyPathsPlayNothingAndAreLoggedOnce) {
    ASSERT_TRUE(Init());
    ClearLogHistory();
    // The path listed twice is asked for by six play or create calls, three in each pass, yet the
    // log may name it once.
    for (const char* path : {"", "event:/Nope", "event:/Nope", "not even a path"}) {
        EXPECT_FALSE(audio_.IsEventKnown(path));
        audio_.PlayOneShot(path);
        audio_.PlayOneShot(path, Vec2{1, 2});
        auto instance = audio_.CreateInstance(path);
        // An unknown path still gives an object to call. It reads as invalid, and Start, AttachTo
        // and Stop on it do nothing, so callers need no check first.
        EXPECT_FALSE(instance.IsValid());
        instance.Start();
        instance.AttachTo([] { return std::optional<Vec2>(Vec2{}); });
        instance.Stop(StopMode::AllowFadeOut);
        EXPECT_EQ(instance.GetPlaybackState(), PlaybackState::Stopped);
    }
    EXPECT_EQ(Heard(), 0.0f);
    EXPECT_EQ(Count(LogHistory(), "event:/Nope"), 1) << LogHistory();
    EXPECT_EQ(Count(LogHistory(), "not even a path"), 1);
    EXPECT_EQ(Count(LogHistory(), "no event ;"), 0) << "the empty path is no error";
}

TEST_F(AudioTest, OneShotEndsByItselfWhileALoopPlaysOn) {
    ASSERT_TRUE(Init());
    // SDL's dummy driver needs no sound card, so the levels below do not depend on the machine.
    ASSERT_EQ(audio_.DriverName(), "dummy");
    auto once = audio_.CreateInstance("event:/Test/OneShot");
    auto loop = audio_.CreateInstance("event:/Test/Loop");
    EXPECT_EQ(once.GetPlaybackState(), PlaybackState::Stopped);  // created, not started
    once.Start();
    loop.Start();
    EXPECT_TRUE(once.IsPlaying());
    // Two sounds overlap here and their sum is not fixed, so there is just a lower bound. Once the
    // one-shot has ended, the loop alone must read close to 1.
    EXPECT_GT(Heard(), 0.9f);
    // The wait outlasts both files, so a loop that is still heard has wrapped round at least once.
    WaitMixes(16);  // 16 buffers of 1024 frames: 370 ms; short.wav lasts 50 ms, tone.wav 200 ms
    audio_.Update(0.4f);
    EXPECT_EQ(once.GetPlaybackState(), PlaybackState::Stopped);
    EXPECT_EQ(loop.GetPlaybackState(), PlaybackState::Playing);
    EXPECT_NEAR(Heard(), 1.0f, 0.02f);
    loop.Stop(StopMode::Immediate);
    EXPECT_EQ(loop.GetPlaybackState(), PlaybackState::Stopped);
    EXPECT_EQ(Heard(), 0.0f);
    // A stopped instance starts again from the beginning.
    loop.Start();
    EXPECT_TRUE(loop.IsPlaying());
    EXPECT_NEAR(Heard(), 1.0f, 0.02f);
}

TEST_F(AudioTest, StopWithFadeOutLowersTheVolumeOverTheEventsFadeTime) {
    ASSERT_TRUE(Init());
    auto loop = audio_.CreateInstance("event:/Test/Loop");  // fadeOut 0.5 s
    loop.Start();
    ASSERT_NEAR(Heard(), 1.0f, 0.02f);
    // The fade is linear over 0.5 s of Update time: after 0.25 s the level is 1 - 0.25 / 0.5 =
    // 0.5, and after 0.45 s it is 0.1. A fading instance is in state Stopping but still counts as
    // playing.
    loop.Stop(StopMode::AllowFadeOut);
    EXPECT_EQ(loop.GetPlaybackState(), PlaybackState::Stopping);
    audio_.Update(0.25f);
    EXPECT_NEAR(Heard(), 0.5f, 0.03f);
    EXPECT_TRUE(loop.IsPlaying());
    audio_.Update(0.2f);
    EXPECT_NEAR(Heard(), 0.1f, 0.03f);
    // Brings the total to 0.51 s, just past the end of the fade, so that float rounding at exactly
    // 0.5 s cannot decide the result.
    audio_.Update(0.06f);
    EXPECT_EQ(loop.GetPlaybackState(), PlaybackState::Stopped);
    EXPECT_EQ(Heard(), 0.0f);
}

TEST_F(AudioTest, BusVolumesMultiplyDownThePath) {
    // The expected level is the event's own volume times its bus times the master. Loop with
    // master 0.5 and sfx 0.5 gives 0.25, and music 0 leaves it at 1 because it is not on that bus.
    // Quiet gives 0.25 at sfx 0.5, so its own volume is 0.5.
    struct Case { const char* event; float master, music, sfx, expected; };
    const Case cases[] = {
        {"event:/Test/Loop", 1, 1, 1, 1},       {"event:/Test/Loop", 1, 1, 0.5f, 0.5f},
        {"event:/Test/Loop", 0.5f, 1, 0.5f, 0.25f}, {"event:/Test/Loop", 1, 0, 1, 1},
        {"event:/Test/Loop", 1, 1, 0, 0},       {"event:/Test/Music", 1, 0.5f, 0, 0.5f},
        {"event:/Test/Music", 0, 1, 1, 0},      {"event:/Test/Quiet", 1, 1, 0.5f, 0.25f},
    };
    ASSERT_TRUE(Init());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " master " + std::to_string(c.master) + " music " +
                     std::to_string(c.music) + " sfx " + std::to_string(c.sfx));
        auto instance = audio_.CreateInstance(c.event);
        instance.Start();
        // Set while playing: applied at once, without waiting for a frame.
        audio_.SetBusVolume("bus:/Master", c.master);
        audio_.SetBusVolume("bus:/Master/MusicBus", c.music);
        audio_.SetBusVolume("bus:/Master/SfxBus", c.sfx);
        EXPECT_NEAR(Heard(), c.expected, 0.02f);
        // Silences this case's event at once, so that the next level is that of the next event
        // alone.
        instance.Stop(StopMode::Immediate);
    }
}

TEST_F(AudioTest, BusVolumeIsClampedAndOutlivesInit) {
    audio_.SetBusVolume("bus:/Master/MusicBus", 0.3f);  // options applied before the audio starts
    // Volumes are held to 0..1: 1.7 is stored as 1 and, further down, -2 as 0.
    audio_.SetBusVolume("bus:/Master/SfxBus", 1.7f);
    audio_.SetBusVolume("bus:/", 0.8f);                 // the master bus by its short name
    ASSERT_TRUE(Init());
    EXPECT_FLOAT_EQ(audio_.GetBusVolume("bus:/Master/MusicBus"), 0.3f);
    EXPECT_FLOAT_EQ(audio_.GetBusVolume("bus:/Master/SfxBus"), 1.0f);
    EXPECT_FLOAT_EQ(audio_.GetBusVolume("bus:/Master"), 0.8f);
    audio_.SetBusVolume("bus:/Master/SfxBus", -2.0f);
    EXPECT_FLOAT_EQ(audio_.GetBusVolume("bus:/Master/SfxBus"), 0.0f);
    // NaN fails every ordered comparison, so a clamp built from comparisons can let it through. A
    // stored NaN would fail the check below, as it equals nothing.
    audio_.SetBusVolume("bus:/Master/SfxBus", std::nanf(""));
    EXPECT_FLOAT_EQ(audio_.GetBusVolume("bus:/Master/SfxBus"), 0.0f);
}

TEST_F(AudioTest, PositionedEventsFadeWithDistanceAndFollowTheirObject) {
    ASSERT_TRUE(Init());
    Vec2 where{5, 0};
    bool gone = false;
    auto near = audio_.CreateInstance("event:/Test/Near");  // maxDistance 10
    // The lambda reads both locals by reference, so changing them moves or removes the object. The
    // return type is spelled out because the two returns have different types.
    near.AttachTo([&]() -> std::optional<Vec2> { if (gone) return std::nullopt; return where; });
    near.Start();
    EXPECT_NEAR(Heard(), 1.0f, 0.03f) << "no listener yet: nothing is far away";
    audio_.SetListenerPosition({0, 0});
    // Listener and object positions take effect in Update. The level is 1 - distance / 10: 5 away
    // gives 0.5, 2 away gives 0.8.
    audio_.Update(0.016f);
    EXPECT_NEAR(Heard(), 0.5f, 0.03f);
    where = {0, 2};
    audio_.Update(0.016f);
    EXPECT_NEAR(Heard(), 0.8f, 0.03f);
    gone = true;  // the object is destroyed: the sound stays where it was last
    audio_.Update(0.016f);
    EXPECT_NEAR(Heard(), 0.8f, 0.03f);
    // The last known place is {0, 2}, so the listener is now 10 away, which is the event's
    // maxDistance, and the level is 0.
    audio_.SetListenerPosition({0, 12});
    audio_.Update(0.016f);
    EXPECT_NEAR(Heard(), 0.0f, 0.03f);
}

TEST_F(AudioTest, ABusyMixerDropsTheOldestOneShotButKeepsLoops) {
    AudioConfig config;
    config.channels = 2;
    ASSERT_TRUE(Init(config));
    auto music = audio_.CreateInstance("event:/Test/Music");
    auto first = audio_.CreateInstance("event:/Test/Long");
    auto second = audio_.CreateInstance("event:/Test/Long");
    // The order of the starts matters. The music is the oldest sound when the third one needs a
    // channel, so dropping simply the oldest would stop it; the first one-shot must go instead.
    music.Start();
    first.Start();
    second.Start();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
}

TEST_F(AudioTest, InstancesFromAnEarlierInitAreEmpty) {
    ASSERT_TRUE(Init());
    auto loop = audio_.CreateInstance("event:/Test/Loop");
    loop.Start();
    // A second Init without a Shutdown between them still cuts off the old handles: they turn
    // invalid and Start on them does nothing.
    ASSERT_TRUE(Init());
    EXPECT_FALSE(loop.IsValid());
    loop.Start();
    EXPECT_FALSE(loop.IsPlaying());
    EXPECT_EQ(Heard(), 0.0f);
}

TEST_F(AudioTest, FallsBackToTheDummyDriverWhenTheChosenOneFails) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because a later setenv may overwrite the text that getenv returned; after that,
    // before just tells whether the variable was set.
    std::string saved = before ? before : "";
    // Clears a driver chosen earlier through the hint, so that SDL goes by the environment
    // variable set next.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    bool ok = Init();
    // Restored before the assertion, which leaves the test on failure and would hand the bad
    // driver name to later tests.
    if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(ok);
    EXPECT_EQ(audio_.DriverName(), "dummy");
    audio_.PlayOneShot("event:/Test/Long");  // 200 ms: still playing when the meter listens
    EXPECT_GT(Heard(), 0.9f);
}

TEST(AudioBuses, ParentsFollowThePath) {
    EXPECT_EQ(ParentBus("bus:/Master/SfxBus"), "bus:/Master");
    EXPECT_EQ(ParentBus("bus:/Master/SfxBus/Weapons"), "bus:/Master/SfxBus");
    EXPECT_EQ(ParentBus("bus:/Master"), "");
    // A top-level bus other than the master has the master as its parent, though its path does not
    // say so. The master itself has the empty parent.
    EXPECT_EQ(ParentBus("bus:/Ambience"), "bus:/Master");
    EXPECT_EQ(CanonicalBus("bus:/"), "bus:/Master");
}

}  // namespace
}  // namespace wexo::platform::audio::testing
