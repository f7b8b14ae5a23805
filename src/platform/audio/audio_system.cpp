/*
 * Plays sounds by event path on SDL_mixer channels. Init opens a device, reads the event table and
 * loads the sounds it names; Create turns a path into an InstanceState, and Start gives that state
 * a channel. Update, meant to run once a frame, moves attached sounds, lowers fading ones and
 * forgets those that ended. EventInstance handles share the same state and first check that it
 * belongs to the current Init. The audible level is recomputed in Apply from event volume, buses,
 * fade and distance.
 */
#include "platform/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/assets/asset_store.h"
#include "platform/audio/event_table.h"
#include "platform/services/log.h"

namespace wexo::platform::audio {

namespace detail {
// Shared by the handles and Impl::active, which keeps a playing sound alive without a handle. The
// channel number is -1 until Start succeeds and again once Halt or Refresh lets the channel go.
struct InstanceState {
    // Not owning: a handle must not be used once its AudioSystem has been destroyed.
    AudioSystem* owner = nullptr;
    // Holds the description beyond Shutdown, which clears the table, so Path still answers on an
    // old handle.
    std::shared_ptr<const EventDesc> desc;
    uint64_t generation = 0;  // the Init this instance belongs to
    PlaybackState state = PlaybackState::Stopped;
    int channel = -1;
    uint64_t serial = 0;      // which start owns `channel`
    float fade = 1.0f;        // 1 while playing, falls to 0 while stopping
    bool positioned = false;
    Vec2 position;
    PositionGetter getter;
};
}  // namespace detail

using detail::InstanceState;

struct AudioSystem::Impl {
    bool initialized = false;
    bool deviceOpen = false;
    bool sdlAudioStarted = false;
    // Only counts up and is not reset by Shutdown, so a handle from an earlier Init does not match
    // a later one.
    uint64_t generation = 0;
    // Starts at 1 because 0 in channelSerial marks a channel without an owner.
    uint64_t nextSerial = 1;
    std::string driver;
    std::vector<std::filesystem::path> roots;

    bool bankLoaded = false;
    std::vector<std::shared_ptr<const EventDesc>> events;  // table order
    std::map<std::string, std::shared_ptr<const EventDesc>, std::less<>> byPath;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks;  // sound path -> loaded sound (null: missing)

    std::map<std::string, float, std::less<>> busVolumes{{kMasterBus, 1.0f}, {kMusicBus, 1.0f}, {kSfxBus, 1.0f}};
    Vec2 listener;
    bool listenerSet = false;  // until a camera says where the ears are, nothing fades with distance

    std::vector<std::shared_ptr<InstanceState>> active;  // started, oldest first
    // Indexed by channel number and sized to what SDL_mixer allocated. It is empty without a
    // device, so OwnsChannel is then false for every instance.
    std::vector<uint64_t> channelSerial;                 // serial of the start that owns each channel
    std::set<std::string, std::less<>> warned;           // paths already logged

    // The key is separate from the text, so one event can be logged once for each kind of trouble
    // (see the "channels:" and "play:" prefixes). Shutdown empties the set, and the next Init logs
    // afresh.
    void WarnOnce(const std::string& key, const std::string& line) {
        if (warned.insert(key).second) LogWarning(line);
    }

    std::optional<std::filesystem::path> Resolve(std::string_view assetPath, std::string_view ext) const {
        // Same rule as the asset store: no climbing out of the roots, the last root wins.
        std::filesystem::path rel{std::string(assetPath)};
        if (assetPath.empty() || assetPath.front() == '/') return std::nullopt;
        for (const auto& part : rel)
            if (part == "..") return std::nullopt;
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
            std::filesystem::path file = *it / rel;
            // Appended as plain text: replace_extension would turn a name like hit.v2 into
            // hit.wav.
            file += std::string(ext);
            std::error_code ec;
            // The error_code overload answers false for a path it cannot examine instead of
            // throwing, so the search goes on to the next root.
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
        return std::nullopt;
    }

    // Multiplies the volumes from this bus up to the master. With SfxBus at 0.8 and Master at 0.5
    // the result is 0.4. A bus without an entry counts as 1.
    float BusGain(const std::string& bus) const {
        float gain = 1.0f;
        for (std::string b = bus; !b.empty(); b = ParentBus(b)) {
            auto it = busVolumes.find(b);
            if (it != busVolumes.end()) gain *= it->second;
        }
        return gain;
    }

    // A channel number alone proves nothing: after a one-shot ends, another start may have taken
    // the same channel. The serial tells the two apart. The range test must come first, because
    // Mix_Playing(-1) would count all playing channels and the vector would be read out of bounds.
    bool OwnsChannel(const InstanceState& s) const {
        return s.channel >= 0 && s.channel < static_cast<int>(channelSerial.size()) &&
               channelSerial[s.channel] == s.serial && Mix_Playing(s.channel);
    }

    // Volume and panning of one playing instance.
    void Apply(InstanceState& s) {
        // Lets callers apply freely to stopped or not yet started instances; touching the channel
        // here would change someone else's sound.
        if (!OwnsChannel(s)) return;
        float gain = s.desc->volume * BusGain(s.desc->bus) * s.fade;
        if (s.desc->maxDistance > 0 && s.positioned && listenerSet) {
            Vec2 d = s.position - listener;
            // Falls off in a straight line to silence at maxDistance. A sound 2 to the right of
            // the listener with maxDistance 10 keeps 0.8 of its gain; its pan is 0.2, giving left
            // 224 and right 255.
            gain *= std::clamp(1.0f - d.Length() / s.desc->maxDistance, 0.0f, 1.0f);
            float pan = std::clamp(d.x / s.desc->maxDistance, -1.0f, 1.0f);
            // Keep some of the far side: hard panning is tiring on headphones.
            auto left = static_cast<Uint8>(std::lround(255.0f * (1.0f - 0.6f * std::max(pan, 0.0f))));
            // Only the side away from the sound is lowered, and by at most 0.6, so even at full
            // pan it keeps 102 of 255.
            auto right = static_cast<Uint8>(std::lround(255.0f * (1.0f - 0.6f * std::max(-pan, 0.0f))));
            Mix_SetPanning(s.channel, left, right);
        }
        // Scales 0..1 to SDL_mixer's integer range, where MIX_MAX_VOLUME is 128; a gain of 0.5
        // becomes 64.
        Mix_Volume(s.channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    }

    // Stops the sound only if this instance still owns its channel, then forgets the channel
    // either way. The instance stays in active until the next Prune, so this can be called while
    // looping over that list.
    void Halt(InstanceState& s) {
        if (OwnsChannel(s)) Mix_HaltChannel(s.channel);
        // Tested without Mix_Playing, unlike OwnsChannel, so the ownership mark is also removed
        // when the sound has already run out.
        if (s.channel >= 0 && s.channel < static_cast<int>(channelSerial.size()) && channelSerial[s.channel] == s.serial)
            channelSerial[s.channel] = 0;
        s.channel = -1;
        s.state = PlaybackState::Stopped;
    }

    // Plays from the beginning. On any failure the instance is left Stopped and without a channel.
    void Start(const std::shared_ptr<InstanceState>& s) {
        // Also makes a restart work: the instance is now Stopped, so the Prune below takes it out
        // of active and the push_back at the end cannot list it twice.
        Halt(*s);
        s->fade = 1.0f;
        auto chunk = chunks.find(s->desc->sound);
        if (!deviceOpen || chunk == chunks.end() || !chunk->second) return;  // logged when the table loaded
        // Asked before playback so the first Apply already uses the right place, not the one from
        // the next Update.
        if (s->getter) {
            if (auto p = s->getter()) {
                s->position = *p;
                s->positioned = true;
            }
        }
        Prune();
        int channel = Mix_GroupAvailable(-1);
        if (channel < 0) {
            // Every channel is busy: the oldest one-shot makes room, loops and music keep playing.
            for (auto& other : active) {
                if (other->state != PlaybackState::Stopped && !other->desc->loop && OwnsChannel(*other)) {
                    // Halt resets the channel to -1, so the number has to be saved first.
                    int freed = other->channel;
                    Halt(*other);
                    channel = freed;
                    break;
                }
            }
        }
        // Reached when every busy channel holds a loop; the new sound is dropped rather than
        // cutting one of them.
        if (channel < 0) {
            WarnOnce("channels:" + s->desc->path, "audio: no free channel for " + s->desc->path);
            return;
        }
        // Ownership is recorded before the channel plays, because Apply refuses a channel whose
        // serial does not match.
        s->channel = channel;
        s->serial = nextSerial++;
        channelSerial[channel] = s->serial;
        s->state = PlaybackState::Playing;
        // The volume is set before the channel starts, so not a sample plays at the old level.
        Mix_Volume(channel, 0);
        if (Mix_PlayChannel(channel, chunk->second, s->desc->loop ? -1 : 0) < 0) {
            WarnOnce("play:" + s->desc->path, "audio: cannot play " + s->desc->path + ": " + Mix_GetError());
            channelSerial[channel] = 0;
            s->channel = -1;
            s->state = PlaybackState::Stopped;
            return;
        }
        // Must follow Mix_PlayChannel: OwnsChannel asks Mix_Playing, so before that call Apply
        // would do nothing and the sound would stay at volume 0.
        Apply(*s);
        active.push_back(s);
    }

    // Forgets finished instances; Update does this each frame, Start too, so one-shots played
    // without a frame loop do not pile up.
    void Prune() {
        for (auto& a : active) Refresh(*a);
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [](const auto& a) { return a->state == PlaybackState::Stopped; }),
                     active.end());
    }

    // SDL_mixer does not tell this code when a sound ends, so the end is noticed here by asking.
    // Whoever reads the state should refresh it first, or a finished one-shot still looks like it
    // is playing.
    void Refresh(InstanceState& s) {
        if (s.state != PlaybackState::Stopped && !OwnsChannel(s)) {
            // Finished by itself (a one-shot reached its end).
            s.state = PlaybackState::Stopped;
            s.channel = -1;
        }
    }

    AudioSystem* self = nullptr;

    // Makes an instance that is ready but silent; it enters active only through Start. Returns
    // null before Init and for empty or unknown paths, and only unknown paths are logged.
    std::shared_ptr<InstanceState> Create(std::string_view path) {
        if (!initialized || path.empty()) return nullptr;
        auto it = byPath.find(path);
        if (it == byPath.end()) {
            WarnOnce(std::string(path), "audio: no event " + std::string(path) + "; playing nothing");
            return nullptr;
        }
        auto s = std::make_shared<InstanceState>();
        s->owner = self;
        s->desc = it->second;
        s->generation = generation;
        return s;
    }

    // Tries the normal driver first, then the dummy one, unless only the dummy was wanted.
    // sdlAudioStarted follows each SDL_InitSubSystem so that Shutdown can balance it.
    bool OpenDevice(bool dummyOnly) {
        // Override: a hint of normal priority loses to an SDL_AUDIODRIVER set in the environment.
        if (dummyOnly) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            sdlAudioStarted = true;
            if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
            LogInfoF("audio: cannot open a sound device ({}); playing into the dummy driver", Mix_GetError());
            // The subsystem has to be closed before the driver hint can take effect, since SDL
            // reads the hint when audio starts.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            sdlAudioStarted = false;
        } else {
            LogInfoF("audio: cannot start the sound driver ({}); playing into the dummy driver", SDL_GetError());
        }
        if (dummyOnly) return false;
        // SDL does not fall back by itself (a driver list such as "alsa,dummy" does not help).
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        // Stays set even if Mix_OpenAudio fails on the next line, so Shutdown still closes the
        // subsystem.
        sdlAudioStarted = true;
        return Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }

    // Needs the device open, as SDL_mixer converts samples to the device format while loading.
    // Without a device the files are still looked up, so missing ones get logged.
    void LoadSounds() {
        for (const auto& e : events) {
            // Events may share a sound: it is loaded once. Failures are stored as null too, so a
            // bad file is reported for the first event only.
            if (chunks.count(e->sound)) continue;
            Mix_Chunk* chunk = nullptr;
            auto file = Resolve(e->sound, ".wav");
            if (!file) {
                LogErrorF("audio: {} plays {}, but there is no {}.wav in the asset folders", e->path, e->sound, e->sound);
            } else if (deviceOpen) {
                std::ifstream in(*file, std::ios::binary);
                std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                // The final 1 makes SDL_mixer close the stream. The chunk holds its own samples,
                // so bytes may go out of scope afterwards.
                chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
                if (!chunk) LogErrorF("audio: cannot read {}: {}", file->string(), Mix_GetError());
            }
            chunks[e->sound] = chunk;
        }
    }
};

AudioSystem::AudioSystem() : impl_(std::make_unique<Impl>()) { impl_->self = this; }
AudioSystem::~AudioSystem() { Shutdown(); }

AudioSystem& Audio() {
    static AudioSystem system;
    return system;
}

bool AudioSystem::Init(const AudioConfig& config) {
    // Makes a repeated Init start clean: old sounds stop and old chunks are freed before the
    // device is opened again.
    Shutdown();
    Impl& m = *impl_;
    // Set before anything can fail, because Shutdown returns early without it and would leave a
    // half-finished Init open.
    m.initialized = true;
    m.generation++;
    m.roots = config.roots.empty() ? AssetStore::Get().roots() : config.roots;

    m.deviceOpen = m.OpenDevice(config.dummyDriver);
    if (m.deviceOpen) {
        const char* name = SDL_GetCurrentAudioDriver();
        m.driver = name ? name : "";
        // Uses the count SDL_mixer returns, not the one asked for, so each channel it hands out
        // has a slot. At least one channel is requested.
        m.channelSerial.assign(static_cast<size_t>(Mix_AllocateChannels(std::max(1, config.channels))), 0);
    } else {
        LogErrorF("audio: no audio output at all ({}); the game runs silent", SDL_GetError());
    }

    auto file = m.Resolve(config.eventTable, ".json");
    if (!file) {
        LogErrorF("audio: no event table {}.json in the asset folders; no sound will play", config.eventTable);
        return false;
    }
    std::ifstream in(*file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EventTable table = ParseEventTable(text.str());
    if (!table.ok) {
        LogErrorF("audio: {} is not an event table ({}); no sound will play", file->string(), table.error);
        return false;
    }
    for (const auto& p : table.problems) LogWarningF("audio: {}: {}", file->string(), p);
    for (auto& e : table.events) {
        // Moved once into a shared object that events, byPath and the instances all point to.
        auto desc = std::make_shared<const EventDesc>(std::move(e));
        m.byPath[desc->path] = desc;
        m.events.push_back(desc);
        // Adds buses the table mentions without touching a volume that was set before Init.
        m.busVolumes.try_emplace(desc->bus, 1.0f);
    }
    m.LoadSounds();
    m.bankLoaded = true;
    return true;
}

void AudioSystem::Shutdown() {
    Impl& m = *impl_;
    if (!m.initialized) return;
    // Runs while the serials still exist, so handles that live on hold a Stopped state without a
    // channel.
    for (auto& s : m.active) m.Halt(*s);
    m.active.clear();
    if (m.deviceOpen) {
        // The order matters: silence the channels, free the chunks they were reading, close the
        // mixer, and only then quit SDL audio.
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : m.chunks)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    if (m.sdlAudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m.chunks.clear();
    m.events.clear();
    m.byPath.clear();
    m.channelSerial.clear();
    m.warned.clear();
    m.driver.clear();
    m.deviceOpen = m.sdlAudioStarted = m.bankLoaded = m.initialized = false;
}

bool AudioSystem::IsInitialized() const { return impl_->initialized; }
const std::string& AudioSystem::DriverName() const { return impl_->driver; }

void AudioSystem::Update(float unscaledDelta) {
    Impl& m = *impl_;
    // A NaN or infinite delta would spoil the fade for good, and a negative one would raise the
    // volume; both count as no time passed.
    const float dt = std::isfinite(unscaledDelta) ? std::max(unscaledDelta, 0.0f) : 0.0f;
    for (auto& s : m.active) {
        m.Refresh(*s);
        if (s->state == PlaybackState::Stopped) continue;
        if (s->state == PlaybackState::Stopping) {
            // Stop enters Stopping only when fadeOut is above 0, so this never divides by zero.
            // With fadeOut 0.25 and 0.05 s frames, fade drops by 0.2 a frame.
            s->fade -= dt / s->desc->fadeOut;
            if (s->fade <= 0.0f) {
                m.Halt(*s);
                continue;
            }
        }
        if (s->getter) {
            // When the getter returns nothing, the last position is kept and the sound plays on
            // from there.
            if (auto p = s->getter()) {
                s->position = *p;
                s->positioned = true;
            }
        }
        m.Apply(*s);
    }
    m.Prune();
}

bool AudioSystem::IsBankLoaded(std::string_view bank) const { return impl_->bankLoaded && bank == "Master"; }

bool AudioSystem::IsEventKnown(std::string_view path) const {
    return impl_->initialized && impl_->byPath.find(path) != impl_->byPath.end();
}

std::vector<std::string> AudioSystem::EventPaths() const {
    std::vector<std::string> paths;
    for (const auto& e : impl_->events) paths.push_back(e->path);
    return paths;
}

EventInstance AudioSystem::CreateInstance(std::string_view path) {
    EventInstance instance;
    instance.state_ = impl_->Create(path);
    return instance;
}

void AudioSystem::PlayOneShot(std::string_view path) {
    if (auto s = impl_->Create(path)) impl_->Start(s);
}

void AudioSystem::PlayOneShot(std::string_view path, Vec2 position) {
    if (auto s = impl_->Create(path)) {
        // Set before Start, so the first Apply already fades and pans for this place.
        s->position = position;
        s->positioned = true;
        impl_->Start(s);
    }
}

void AudioSystem::PlayOneShotAttached(std::string_view path, PositionGetter getter) {
    if (auto s = impl_->Create(path)) {
        s->getter = std::move(getter);
        impl_->Start(s);
    }
}

// Stop changes states but not the list, so looping over active here is fine; stopped entries go at
// the next Prune.
void AudioSystem::StopAll(StopMode mode) {
    for (auto& s : impl_->active) {
        EventInstance handle;
        handle.state_ = s;
        handle.Stop(mode);
    }
}

void AudioSystem::SetBusVolume(std::string_view bus, float volume) {
    Impl& m = *impl_;
    if (bus.rfind("bus:/", 0) != 0) {
        m.WarnOnce(std::string(bus), "audio: " + std::string(bus) + " is no bus path; volume ignored");
        return;
    }
    if (!std::isfinite(volume)) volume = 0.0f;
    // Stored under the canonical name, so "bus:/", "bus:/Master/" and "bus:/Master" all set the
    // same entry.
    m.busVolumes[CanonicalBus(bus)] = std::clamp(volume, 0.0f, 1.0f);
    for (auto& s : m.active) m.Apply(*s);  // heard at once, not only on the next frame
}

// A bus nobody has set or named in the table reads as 1, the same value BusGain assumes for it.
float AudioSystem::GetBusVolume(std::string_view bus) const {
    auto it = impl_->busVolumes.find(CanonicalBus(bus));
    return it == impl_->busVolumes.end() ? 1.0f : it->second;
}

void AudioSystem::SetListenerPosition(Vec2 position) {
    impl_->listener = position;
    impl_->listenerSet = true;
}

// --- EventInstance ----------------------------------------------------------------------------------

bool EventInstance::IsValid() const {
    // False for an empty handle, after Shutdown, and for handles made before a later Init. The
    // generation check keeps an old handle from acting on the new run's channels.
    return state_ && state_->owner->impl_->initialized && state_->generation == state_->owner->impl_->generation;
}

const std::string& EventInstance::Path() const {
    static const std::string kNone;
    return state_ ? state_->desc->path : kNone;
}

void EventInstance::Start() {
    if (IsValid()) state_->owner->impl_->Start(state_);
}

void EventInstance::Stop(StopMode mode) {
    if (!IsValid()) return;
    auto& m = *state_->owner->impl_;
    // A one-shot may have ended since the last Update; without this it would go from finished to
    // Stopping.
    m.Refresh(*state_);
    if (state_->state == PlaybackState::Stopped) return;
    if (mode == StopMode::Immediate || state_->desc->fadeOut <= 0.0f) {
        m.Halt(*state_);
    } else {
        state_->state = PlaybackState::Stopping;  // Update lowers the volume to silence
    }
}

// Refreshes first, so the end of a one-shot shows at once instead of after the next Update.
PlaybackState EventInstance::GetPlaybackState() const {
    if (!IsValid()) return PlaybackState::Stopped;
    state_->owner->impl_->Refresh(*state_);
    return state_->state;
}

// Before Start this only stores the place, since Apply needs an owned channel. While a getter is
// attached, the next Update overwrites the position if the getter returns one.
void EventInstance::SetPosition(Vec2 position) {
    if (!IsValid()) return;
    state_->position = position;
    state_->positioned = true;
    state_->owner->impl_->Apply(*state_);
}

void EventInstance::AttachTo(PositionGetter getter) {
    if (!IsValid()) return;
    // An empty getter detaches the instance, which then stays at its last position.
    state_->getter = std::move(getter);
    if (state_->getter)
        if (auto p = state_->getter()) SetPosition(*p);
}

}  // namespace wexo::platform::audio
