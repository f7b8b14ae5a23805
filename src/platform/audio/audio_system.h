#pragma once
// The audio middleware: sounds are played by event path ("event:/Sound Effects/UI/Click"), looked up
// in the event table assets/Audio/events.json, mixed through buses ("bus:/Master/MusicBus") on
// SDL2_mixer. Unknown or empty paths play nothing and are no error (logged once per path).
//
//   Audio().Init();                                   // at launch, after the asset store has its roots
//   Audio().PlayOneShot("event:/Sound Effects/UI/Click");
//   auto music = Audio().CreateInstance("event:/Music/Menu");
//   music.Start();  ...  music.Stop(StopMode::AllowFadeOut);
//   Audio().Update(unscaledDelta);                    // once a frame: fades, attached positions
//
// Without a sound device (headless, CI) it plays into SDL's dummy driver: same timing, no output.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace wexo::platform::audio {

enum class StopMode { AllowFadeOut, Immediate };
enum class PlaybackState { Stopped, Playing, Stopping };

// Where an attached instance is now; nullopt once its object is gone (the sound keeps the last place).
using PositionGetter = std::function<std::optional<Vec2>()>;

namespace detail { struct InstanceState; }

// A handle to one playing (or ready) event. Copies share the instance; an empty handle ignores every
// call. Dropping all handles does not stop the sound: a loop plays on until Stop or StopAll.
class EventInstance {
public:
    EventInstance() = default;
    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }
    const std::string& Path() const;

    void Start();  // from the beginning; restarts a playing instance
    void Stop(StopMode mode);
    PlaybackState GetPlaybackState() const;
    bool IsPlaying() const { return GetPlaybackState() != PlaybackState::Stopped; }

    void SetPosition(Vec2 position);
    void AttachTo(PositionGetter getter);  // followed every Update until the instance stops

private:
    friend class AudioSystem;
    std::shared_ptr<detail::InstanceState> state_;
};

struct AudioConfig {
    std::vector<std::filesystem::path> roots;  // asset roots, last wins; empty = the asset store's roots
    std::string eventTable = "Audio/events";   // asset path of the table
    bool dummyDriver = false;                  // never open a real device (headless runs)
    int channels = 48;                         // sounds that can play at once
};

class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens the device (falling back to the dummy driver) and loads the event table and its sounds.
    // False when the table is missing or unreadable (logged); the system then plays nothing.
    bool Init(const AudioConfig& config = {});
    void Shutdown();  // stops everything; instances become empty
    bool IsInitialized() const;
    const std::string& DriverName() const;  // "dummy", "pulseaudio", ...; empty without a device

    void Update(float unscaledDelta);

    // "Master" is loaded once the event table is.
    bool IsBankLoaded(std::string_view bank) const;
    bool IsEventKnown(std::string_view path) const;
    std::vector<std::string> EventPaths() const;  // in table order

    EventInstance CreateInstance(std::string_view path);  // empty for unknown paths
    void PlayOneShot(std::string_view path);
    void PlayOneShot(std::string_view path, Vec2 position);
    void PlayOneShotAttached(std::string_view path, PositionGetter getter);
    void StopAll(StopMode mode);

    // Linear gain 0..1 (clamped), multiplied down the path: "bus:/Master/SfxBus" is also under
    // "bus:/Master". Volumes persist across Init/Shutdown, so options applied early still hold.
    void SetBusVolume(std::string_view bus, float volume);
    float GetBusVolume(std::string_view bus) const;

    // Positioned events (with maxDistance in the table) fade and pan relative to this point, once it
    // has been set (the fight camera sets it each frame); before that they play as if beside it.
    void SetListenerPosition(Vec2 position);

private:
    friend class EventInstance;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The one audio system of the game.
AudioSystem& Audio();

}  // namespace wexo::platform::audio
