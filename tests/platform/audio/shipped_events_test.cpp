/*
 * Checks the table in the build's assets folder twice. It is first parsed directly and compared
 * with the WAV files on disk, then loaded by an AudioSystem on the dummy driver, whose Init must
 * log no error. The assets have to be built before this runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/audio_system.h"
#include "platform/audio/event_table.h"
#include "platform/services/log.h"

namespace wexo::platform::audio {
namespace {

namespace fs = std::filesystem;

// The table the game ships, against the sounds the build made: every entry is valid and finds its
// WAV, every crafting family has its event, the music loops on the music bus.
TEST(ShippedEventTable, EveryEventFindsItsSound) {
    const fs::path assets = fs::path(WEXO_BUILD_DIR) / "assets";
    std::ifstream in(assets / "Audio/events.json");
    std::stringstream text;
    text << in.rdbuf();
    EventTable table = ParseEventTable(text.str());
    ASSERT_TRUE(table.ok) << table.error;
    // The message is evaluated just when the check fails, so problems[0] is not read from an empty
    // list.
    EXPECT_TRUE(table.problems.empty()) << table.problems[0];
    for (const EventDesc& e : table.events) {
        EXPECT_TRUE(fs::exists(assets / (e.sound + ".wav"))) << e.path << " -> " << e.sound;
        EXPECT_TRUE(e.bus == kSfxBus || e.bus == kMusicBus) << e.path;
    }
    for (const char* family : {"fire", "electric", "air", "water", "stone", "wood", "metal", "ice", "life", "light",
                               "magic", "dark", "sound", "earth"}) {
        EXPECT_TRUE(table.index.count(std::string("event:/Sound Effects/Dry_SFX/Crafting/Interactions/crafting_") + family))
            << family;
    }
    for (const char* music : {"event:/Music/Menu", "event:/Music/Craft", "event:/Music/Fight"}) {
        // Must be an assertion: the next line follows the iterator from find, which is not valid
        // for a missing path. The index gives a position in events.
        ASSERT_TRUE(table.index.count(music)) << music;
        const EventDesc& e = table.events[table.index.find(music)->second];
        EXPECT_TRUE(e.loop);
        EXPECT_EQ(e.bus, kMusicBus);
    }

    SetLogQuiet(true);
    // Leaves just this Init's messages for the search for "error" below.
    ClearLogHistory();
    AudioSystem audio;
    AudioConfig config;
    config.roots = {assets};
    config.dummyDriver = true;
    ASSERT_TRUE(audio.Init(config));
    EXPECT_EQ(LogHistory().find("error"), std::string::npos) << LogHistory();
    EXPECT_TRUE(audio.IsEventKnown("event:/Sound Effects/UI/Click"));
    audio.Shutdown();
    SetLogQuiet(false);
}

}  // namespace
}  // namespace wexo::platform::audio
