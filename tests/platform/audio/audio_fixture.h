#pragma once
// A throw-away asset root with a small event table and constant-level test tones, and a meter on the
// mixer's output (Mix_SetPostMix), so tests hear what the audio system actually plays.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/services/log.h"

namespace wexo::platform::audio::testing {

namespace fs = std::filesystem;

// A square wave at a constant level, so the output's peak is level × gain exactly.
inline void WriteTone(const fs::path& file, float seconds, float level) {
    const int rate = 44100;
    const uint32_t n = static_cast<uint32_t>(seconds * rate);
    std::vector<char> b;
    auto put = [&](uint32_t v, int bytes) { for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>(v >> (8 * i))); };
    b.insert(b.end(), {'R', 'I', 'F', 'F'}); put(36 + n * 2, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}); put(16, 4); put(1, 2); put(1, 2);
    put(rate, 4); put(rate * 2, 4); put(2, 2); put(16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'}); put(n * 2, 4);
    for (uint32_t i = 0; i < n; ++i) {
        auto s = static_cast<int16_t>(((i / 50) % 2 ? 1 : -1) * level * 32767);
        put(static_cast<uint16_t>(s), 2);
    }
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
}

inline std::atomic<int> gPeak{0};
inline std::atomic<uint64_t> gMixes{0};

inline void Meter(void*, Uint8* stream, int len) {
    auto* s = reinterpret_cast<const int16_t*>(stream);
    int peak = 0;
    for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    int old = gPeak.load();
    while (peak > old && !gPeak.compare_exchange_weak(old, peak)) {}
    gMixes++;
}

class AudioTest : public ::testing::Test {
protected:
    static constexpr float kLevel = 0.5f;

    void SetUp() override {
        SetLogQuiet(true);
        ClearLogHistory();
        root_ = fs::temp_directory_path() / ("wexo-audio-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        WriteTone(root_ / "Audio/short.wav", 0.05f, kLevel);
        WriteTone(root_ / "Audio/tone.wav", 0.2f, kLevel);
        WriteTable(R"({"events": {
          "event:/Test/OneShot": {"sound": "Audio/short"},
          "event:/Test/Loop":    {"sound": "Audio/tone", "loop": true, "fadeOut": 0.5},
          "event:/Test/Music":   {"sound": "Audio/tone", "loop": true, "bus": "bus:/Master/MusicBus"},
          "event:/Test/Quiet":   {"sound": "Audio/tone", "loop": true, "volume": 0.5},
          "event:/Test/Near":    {"sound": "Audio/tone", "loop": true, "maxDistance": 10},
          "event:/Test/Long":    {"sound": "Audio/tone"},
          "event:/Test/NoFile":  {"sound": "Audio/missing"},
          "event:/Test/Broken":  {"volume": 0.5}
        }})");
    }

    void TearDown() override {
        Mix_SetPostMix(nullptr, nullptr);
        audio_.Shutdown();
        fs::remove_all(root_);
        SetLogQuiet(false);
    }

    void WriteTable(const std::string& json) {
        fs::create_directories(root_ / "Audio");
        std::ofstream(root_ / "Audio/events.json") << json;
    }

    bool Init(AudioConfig config = {}) {
        config.roots = {root_};
        bool ok = audio_.Init(config);
        if (audio_.DriverName().size()) Mix_SetPostMix(Meter, nullptr);
        return ok;
    }

    // Waits until the mixer has produced `n` more buffers (the dummy driver mixes in real time).
    static void WaitMixes(uint64_t n) {
        uint64_t target = gMixes.load() + n;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (gMixes.load() < target && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    // The loudest output sample from now on, as a fraction of the test tone's level.
    static float Heard() {
        WaitMixes(2);  // let a buffer mixed before the change pass
        gPeak = 0;
        WaitMixes(3);
        return gPeak.load() / (kLevel * 32767.0f);
    }

    static int Count(const std::string& haystack, const std::string& needle) {
        int n = 0;
        for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
        return n;
    }

    fs::path root_;
    AudioSystem audio_;
};

}  // namespace wexo::platform::audio::testing
