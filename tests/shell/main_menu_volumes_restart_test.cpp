// Changed volumes survive a restart of the game: the real binary runs three scripts on one data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(MainMenuVolumes, SurviveARestartOfTheGame) {
    const fs::path game = fs::path(WEXO_BUILD_DIR) / "wexo";
    ASSERT_TRUE(fs::exists(game)) << "build the game first: " << game;
    const fs::path scripts = fs::path(WEXO_SOURCE_DIR) / "tests/shell/main_menu_volumes";
    // A random number in the name keeps test runs at the same time out of each other's folder.
    const fs::path data = fs::temp_directory_path() / ("wexo_volumes_" + std::to_string(std::random_device{}()));
    fs::create_directories(data);
    // The order matters: each script is its own process, and the saved data in the shared folder
    // is what carries the volumes from one to the next.
    for (const char* script : {"1_change_and_save.json", "2_check_and_quit.json", "3_check.json"}) {
        const fs::path log = data / (std::string(script) + ".log");
        std::string command = "'" + game.string() + "' --headless --data-dir '" + data.string() + "' --scenario '" +
                              (scripts / script).string() + "' > '" + log.string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << script << ": see " << log;
    }
    // After a failure the folder stays, because the message above points to the logs in it.
    if (!HasFailure()) fs::remove_all(data);
}

}  // namespace
