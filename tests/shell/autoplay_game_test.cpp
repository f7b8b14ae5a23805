// The real game, autoplayed: one level of a new run played to its end by the built executable. Under the
// sanitizer build this is the sanitizers' look at a whole fight (leaks included).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace {

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(AutoplayGame, TheTutorialLevelOfANewRunIsPlayedToItsEnd) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("wexo-autoplay-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Leaks are looked for here even when the rest of the suite does not (the sanitizer pass turns them
    // off for the libraries' caches of the unit tests' many short boots).
    std::string cmd = "ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=\"" WEXO_SOURCE_DIR
                      "/tests/fixtures/lsan_suppressions.txt\" \"" WEXO_BUILD_DIR "/wexo\" --headless --autoplay "
                      "--autoplay-levels 1 --seed 5 --frames 20000 --data-dir \"" +
                      dir.string() + "\" > \"" + (dir / "out.txt").string() + "\" 2> \"" + (dir / "err.txt").string() + "\"";
    int status = std::system(cmd.c_str());
    std::string out = ReadFile(dir / "out.txt"), err = ReadFile(dir / "err.txt");
    EXPECT_EQ(status, 0) << err.substr(err.size() > 4000 ? err.size() - 4000 : 0);
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err.substr(0, 4000);
    std::istringstream lines(out);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line)) << "no level end reported";
    auto j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(j.is_object()) << line;
    EXPECT_EQ(j["event"], "levelEnd");
    EXPECT_EQ(j["level"], 0);
    EXPECT_EQ(j["result"], "win");
    EXPECT_GT(j["seconds"].get<double>(), 1.0);
    EXPECT_GE(j["stars"].get<int>(), 3) << "first time, finished and at least one more";
    for (const char* key : {"hearts", "enemiesLeft", "itemsPickedUp"}) EXPECT_TRUE(j.contains(key)) << key;
    fs::remove_all(dir);
}
