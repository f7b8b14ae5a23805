// Serializing and decoding a large progress record (1000 discovered items,
// 500 recipes, 200 usage counts).
#include <benchmark/benchmark.h>

#include "progress/player_data_serialization.h"

namespace {

using namespace wexo::progress;

// Filled once and shared by both benchmarks, which fetch it before their loops so that building it
// is not timed.
const PlayerData& LargeRecord() {
    static const PlayerData record = MakeFilledRecord(1000, 500, 200);
    return record;
}

void BM_SerializePlayerData(benchmark::State& state) {
    const PlayerData& record = LargeRecord();
    size_t bytes = 0;
    for (auto _ : state) {
        auto out = SerializePlayerData(record);
        bytes = out->size();
        // Marks the result as used, so the compiler cannot drop the work being measured.
        benchmark::DoNotOptimize(out);
    }
    // The record does not change between iterations, so the last size times the iteration count
    // gives the total bytes.
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SerializePlayerData)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DeserializePlayerData(benchmark::State& state) {
    // Serialized once up front, so only decoding is timed. The copy stays alive for the whole
    // loop.
    auto bytes = *SerializePlayerData(LargeRecord());
    for (auto _ : state) {
        auto record = DeserializePlayerData(bytes);
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes.size()) * state.iterations());
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DeserializePlayerData)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
