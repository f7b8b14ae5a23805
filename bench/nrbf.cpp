// The generic MS-NRBF reader and writer on the object graph of a large save.
#include <benchmark/benchmark.h>

#include "platform/serialization/nrbf_reader.h"
#include "platform/serialization/nrbf_writer.h"
#include "progress/player_data_serialization.h"

namespace {

using namespace wexo::platform;

// Built on the first call and kept, so both benchmarks work on the same bytes. Each calls this
// before its loop, which keeps building the record out of the timing.
const std::vector<uint8_t>& LargeSave() {
    static const std::vector<uint8_t> bytes = *wexo::progress::SerializePlayerData(wexo::progress::MakeFilledRecord(1000, 500, 200));
    return bytes;
}

void BM_NrbfRead(benchmark::State& state) {
    const auto& bytes = LargeSave();
    for (auto _ : state) {
        auto graph = nrbf::Read(bytes);
        benchmark::DoNotOptimize(graph);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes.size()) * state.iterations());
}
BENCHMARK(BM_NrbfRead)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_NrbfWrite(benchmark::State& state) {
    // Parsed once ahead of the loop, so only Write is timed.
    auto graph = *nrbf::Read(LargeSave());
    size_t size = 0;
    for (auto _ : state) {
        auto bytes = nrbf::Write(graph);
        size = bytes->size();
        benchmark::DoNotOptimize(bytes);
    }
    // The same graph is written each time, so the last size stands for one iteration's output. It
    // starts at 0 because the buffer itself lives only inside the loop.
    state.SetBytesProcessed(static_cast<int64_t>(size) * state.iterations());
}
BENCHMARK(BM_NrbfWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
