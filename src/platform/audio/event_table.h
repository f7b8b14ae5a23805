#pragma once
// The event table (assets/Audio/events.json): event path -> sound, bus, volume, loop, fade-out and
// distance. Documented in its own "_about" key.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wexo::platform::audio {

inline constexpr const char* kMasterBus = "bus:/Master";
inline constexpr const char* kMusicBus = "bus:/Master/MusicBus";
inline constexpr const char* kSfxBus = "bus:/Master/SfxBus";

struct EventDesc {
    std::string path;
    std::string sound;             // asset path without extension, "Audio/craft_fire"
    std::string bus = kSfxBus;
    float volume = 1.0f;
    bool loop = false;
    float fadeOut = 0.25f;         // seconds
    float maxDistance = 0.0f;      // 0 = not positioned
};

struct EventTable {
    std::vector<EventDesc> events;             // in file order
    std::map<std::string, size_t, std::less<>> index;  // path -> position in events
    std::vector<std::string> problems;         // entries skipped, one line each
    bool ok = false;                           // the file was a readable table
    std::string error;                         // why not
};

EventTable ParseEventTable(std::string_view jsonText);

// "bus:/Master/SfxBus" -> "bus:/Master"; "bus:/Master" and "bus:/" have no parent (empty).
std::string ParentBus(std::string_view bus);
// "bus:/" names the master bus too.
std::string CanonicalBus(std::string_view bus);

}  // namespace wexo::platform::audio
