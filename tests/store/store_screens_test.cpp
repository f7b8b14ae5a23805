// The store drawn by the real game at 1920x1080 (the scenarios run at 1280x720), as a screenshot to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/render/texture.h"
#include "platform/services/files.h"

namespace {

namespace fs = std::filesystem;

// Runs the built game as a separate process. The test checks that a picture of the right size was
// made; how the store looks is left to the eye.
TEST(StoreScreens, TheStoreAtFullHd) {
    const fs::path game = fs::path(WEXO_BUILD_DIR) / "wexo";
    ASSERT_TRUE(fs::exists(game)) << "build the game first: " << game;
    const fs::path shots = fs::path(WEXO_BUILD_DIR) / "screenshots";
    const fs::path data = fs::temp_directory_path() / ("wexo_store_screens_" + std::to_string(std::random_device{}()));
    fs::create_directories(data);
    fs::create_directories(shots);
    const fs::path shot = shots / "store_1920x1080.png";
    // Removes the picture of an earlier run, which could otherwise pass for this one's.
    fs::remove(shot);
    const fs::path log = data / "out.log";
    // The quotes keep paths with spaces whole, and error output joins the log.
    std::string command = "WEXO_SCREENSHOT_DIR='" + shots.string() + "' '" + game.string() +
                          "' --headless --width 1920 --height 1080 --data-dir '" + data.string() + "' --scenario '" +
                          (fs::path(WEXO_SOURCE_DIR) / "tests/store/screens/store_1920x1080.json").string() + "' > '" +
                          log.string() + "' 2>&1";
    // A failure returns before the cleanup at the end, so the log is still there to read.
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << log;
    auto bytes = wexo::platform::ReadFileBytes(shot);
    ASSERT_TRUE(bytes) << shot;
    wexo::platform::Image image;
    ASSERT_TRUE(wexo::platform::DecodePng(*bytes, image));
    EXPECT_EQ(image.width, 1920);
    EXPECT_EQ(image.height, 1080);
    fs::remove_all(data);
}

}  // namespace
