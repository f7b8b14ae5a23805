// FindComboResult over every ordered pair of shipped catalogue items: the linear scans against the index.
// Reports the time per query (median of the repetitions) and per all-pairs sweep.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "crafting/catalogue.h"
#include "crafting/combo_index.h"
#include "platform/assets/asset_store.h"
#include "platform/services/log.h"

using namespace wexo;

namespace {

// Loads the shipped catalogue once, lists its ordered pairs of item ids, and times looking them
// all up, first through the catalogue and then through a ComboIndex built from it. Sweep holds the
// loop both share, so they answer the same queries in the same order. A third benchmark times
// building the index.
struct Shipped {
    crafting::Catalogue catalogue;
    std::vector<std::pair<std::string, std::string>> pairs;
    Shipped() {
        platform::SetLogQuiet(true);
        platform::AssetStore::Get().SetRoots({std::filesystem::path(WEXO_SOURCE_DIR) / "assets"});
        catalogue = crafting::Catalogue::Load("items", "recipes");
        // An item is also paired with itself, and (a, b) and (b, a) are separate entries: 3 items
        // give 9 pairs.
        for (const auto& a : catalogue.items())
            for (const auto& b : catalogue.items()) pairs.emplace_back(a->itemId, b->itemId);
    }
};

const Shipped& Data() {
    static Shipped s;
    return s;
}

template <class Find>
void Sweep(benchmark::State& state, Find&& find) {
    const auto& pairs = Data().pairs;
    size_t found = 0;
    for (auto _ : state) {
        // Counting the hits uses each result, so the lookups can't be optimised away.
        for (const auto& [a, b] : pairs) found += find(a, b).has_value();
        benchmark::DoNotOptimize(found);
    }
    state.counters["pairs"] = static_cast<double>(pairs.size());
    // Rate and invert together give seconds per query: 400 pairs over 10 iterations in 2 s is 2000
    // a second, shown as 0.0005.
    state.counters["s_per_query"] = benchmark::Counter(
        static_cast<double>(pairs.size()) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pairs.size()));
}

void BM_AllPairs_LinearScan(benchmark::State& state) {
    const auto& c = Data().catalogue;
    Sweep(state, [&](const std::string& a, const std::string& b) { return c.FindComboResult(a, b); });
}
BENCHMARK(BM_AllPairs_LinearScan)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_AllPairs_Index(benchmark::State& state) {
    // Static, so repeated calls of this function share one index and its building stays out of the
    // timed loop.
    static const crafting::ComboIndex index(Data().catalogue);
    Sweep(state, [&](const std::string& a, const std::string& b) { return index.FindComboResult(a, b); });
}
BENCHMARK(BM_AllPairs_Index)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_IndexBuild(benchmark::State& state) {
    for (auto _ : state) {
        // The index is also destroyed in each iteration, so the time covers both.
        crafting::ComboIndex index(Data().catalogue);
        benchmark::DoNotOptimize(&index);
    }
}
BENCHMARK(BM_IndexBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
