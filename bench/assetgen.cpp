// How long the build's sound step takes: every shipped effect recipe and music loop, rendered to
// samples (no files written). The goal is the whole step in well under a few seconds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/assetgen/song.h"
#include "tools/assetgen/sound_recipe.h"

namespace fs = std::filesystem;
using namespace wexo::tools::assetgen;

// Both benchmarks read and parse their sources from assets-src/sounds before the timed loop
// starts, so an iteration costs rendering alone. One takes the .json recipe files and the other
// the .song files; an iteration renders the whole set, and the size of that set is reported as a
// counter.
static std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

static void BM_RenderAllSoundEffects(benchmark::State& state) {
    std::vector<SoundRecipe> recipes;
    for (const auto& e : fs::directory_iterator(fs::path(WEXO_SOURCE_DIR) / "assets-src/sounds"))
        if (e.path().extension() == ".json") {
            // A recipe file can hold several sounds, so they are gathered into one list and the
            // counter gives sounds, not files.
            auto file = ParseRecipes(ReadFile(e.path()), e.path().string());
            recipes.insert(recipes.end(), file.sounds.begin(), file.sounds.end());
        }
    for (auto _ : state) {
        for (const auto& r : recipes) {
            std::string err;
            // Nothing uses the rendered result, so DoNotOptimize keeps the compiler from dropping
            // the work being timed.
            benchmark::DoNotOptimize(RenderSound(r, err));
        }
    }
    state.counters["sounds"] = static_cast<double>(recipes.size());
}
BENCHMARK(BM_RenderAllSoundEffects)->Unit(benchmark::kMillisecond);

static void BM_RenderAllMusicLoops(benchmark::State& state) {
    std::vector<Song> songs;
    for (const auto& e : fs::directory_iterator(fs::path(WEXO_SOURCE_DIR) / "assets-src/sounds"))
        if (e.path().extension() == ".song") songs.push_back(ParseSong(ReadFile(e.path()), e.path().string()).song);
    for (auto _ : state)
        for (const auto& s : songs) benchmark::DoNotOptimize(RenderSong(s));
    state.counters["loops"] = static_cast<double>(songs.size());
}
BENCHMARK(BM_RenderAllMusicLoops)->Unit(benchmark::kMillisecond);
