// The real game binary at the edges of its start: flags and folders it cannot use, and a save whose custom
// weapons are not rebuilt yet.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "progress/player_data_serialization.h"
#include "progress/save_system.h"

namespace {

namespace fs = std::filesystem;

// The exit code is -1 when the game did not end by itself, for example when a signal killed it, so
// a crash can be told from a normal exit. Both output streams are kept whole and apart.
struct GameRun {
    int exitCode;
    std::string out, err;
};

class RealGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = fs::path(WEXO_BUILD_DIR) / "wexo";
        ASSERT_TRUE(fs::exists(game)) << "build the game first: " << game;
        data = fs::temp_directory_path() / ("wexo_real_game_" + std::to_string(std::random_device{}()));
        fs::create_directories(data);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(data);
    }
    // The arguments are pasted into a shell command as they stand, so callers put their own quotes
    // around paths. Each call overwrites out.txt and err.txt, and their contents are read back
    // before it returns.
    GameRun RunGame(const std::string& args) {
        const fs::path out = data / "out.txt", err = data / "err.txt";
        std::string command = "'" + game.string() + "' --headless --data-dir '" + data.string() + "' " + args + " > '" +
                              out.string() + "' 2> '" + err.string() + "'";
        int status = std::system(command.c_str());
        // The value from system() is a wait status, not an exit code, and has to be unpacked
        // before it can be compared.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(err)};
    }
    // A file that cannot be opened reads as an empty string, with no error raised.
    static std::string Read(const fs::path& p) {
        std::ifstream f(p);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    fs::path game, data;
};

// Each row must fail in a way a caller can use: an exit code other than 0, the reason on standard
// error and an empty standard output. The message is searched for as a part, so other lines may
// surround it.
TEST_F(RealGameTest, WhatCannotStartExitsWithAMessageOnStandardError) {
    struct Case {
        const char* what;
        std::string args;
        std::string message;
    } cases[] = {
        {"an unknown starting scene", "--frames 5 --scene Nonsense", "There is no scene \"Nonsense\" to start in"},
        {"no assets at all", "--frames 5 --assets '" + (data / "nowhere").string() + "'",
         "No game assets found in " + (data / "nowhere").string()},
    };
    for (const auto& c : cases) {
        GameRun r = RunGame(c.args);
        EXPECT_NE(r.exitCode, 0) << c.what;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.what << ": nothing on standard output";
    }
}

TEST_F(RealGameTest, MissingGameDataIsToldOnScreen) {
    // The built assets without their sound table, and a mod folder that is not there.
    const fs::path assets = data / "assets", built = fs::path(WEXO_BUILD_DIR) / "assets";
    fs::create_directories(assets);
    // Links stand in for copies of the built assets, with the sound table's folder left out.
    // Clean-up removes the links and not what they point to.
    for (const auto& entry : fs::directory_iterator(built))
        if (entry.path().filename() != "Audio") fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    const fs::path script = fs::path(WEXO_SOURCE_DIR) / "tests/shell/missing_data/told_on_screen.json";
    // The second asset folder is absent on purpose, so one run covers both kinds of missing data.
    GameRun r = RunGame("--assets '" + assets.string() + "' --assets '" + (data / "no_such_mod").string() + "' --scenario '" +
                        script.string() + "'");
    // What appears on screen is checked by the script inside the game, and its verdict comes back
    // as the exit code.
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// Plants a save in which a custom weapon is known just by its id, lets the real game boot,
// continue and save, and reads the file again. The id sits in the inventory, in a weapon slot and
// in the usage counts, so a loss in any of the three places shows.
TEST_F(RealGameTest, ABootOnASaveWithUnbuiltCustomWeaponsKeepsEveryReference) {
    const std::string guid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    wexo::progress::PlayerData record = wexo::progress::MakeFilledRecord();
    // The whole test rests on the filled record holding a custom weapon under this id. Without it
    // the references below would be to an unknown item.
    ASSERT_EQ(record.customWeapons_Serialized.count(guid), 1u);
    record.runIsActive = true;
    record.currentStoryLevelPackId = "Chapter1_WexosFirstAdventure";
    record.currentStoryLevelIndex = 1;
    // The id stands between two ordinary items, so the list holds both kinds when it is loaded and
    // saved.
    record.inventoryItemIds = {"Plasma", guid, "Steam"};
    record.currentWeaponIds = {"Plasma", guid, ""};
    record.itemIdsTimesUsed = {{guid, 5}, {"Plasma", 2}};
    record.itemsPickedUp.clear();
    auto bytes = wexo::progress::SerializePlayerData(record, wexo::progress::SaveSystem::format);
    ASSERT_TRUE(bytes) << bytes.error();
    // The stream is a temporary and closes at the end of this statement, so the bytes are on disk
    // before the game starts. Binary mode keeps them unchanged.
    std::ofstream(data / "quorvanedata.ugu", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));

    const fs::path script = fs::path(WEXO_SOURCE_DIR) / "tests/shell/custom_weapon_save/boot_continue_and_save.json";
    GameRun r = RunGame("--scenario '" + script.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("data.currentWeaponIds"), std::string::npos) << "the record's lists go to the log file only";
    // The weapon list is logged with the id still in its second place, which shows that it
    // survived loading and not just the final save.
    EXPECT_NE(Read(data / "wexo.log").find("data.currentWeaponIds: Plasma," + guid), std::string::npos);

    std::ifstream f(data / "quorvanedata.ugu", std::ios::binary);
    std::vector<uint8_t> saved{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    auto back = wexo::progress::DeserializePlayerData(saved);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->currentWeaponIds[1], guid);
    EXPECT_NE(std::find(back->inventoryItemIds.begin(), back->inventoryItemIds.end(), guid), back->inventoryItemIds.end());
    // A lost entry would be created here with the value 0, so it fails the comparison instead of
    // stopping the test.
    EXPECT_EQ(back->itemIdsTimesUsed[guid], 5);
    EXPECT_EQ(back->customWeapons_Serialized.count(guid), 1u);
    // This makes the checks above count: if the game had not written the file, they would pass on
    // the planted save. A changed date shows that the file is a new one.
    EXPECT_NE(back->dateSaved, record.dateSaved) << "the craft scene did save";
}

}  // namespace
