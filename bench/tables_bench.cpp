// Reading a large LEVEL table (~10 MB): our reader against protoc's generated parser for the
// same schema (game/data/tables.proto). Both build the whole table in memory each iteration.
//   build/bin/tables_bench
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "bench/large_level_table.h"
#include "game/data/brenvo_data_serializer.h"
#include "tables.pb.h"

namespace {

// The table is generated on the first call and kept for the run. Both benchmarks make that call
// before their loops, so they read the same bytes and generation is not timed.
const std::string& LargeLevelTable() {
  static const std::string bytes = bench::LargeLevelTableBytes();
  return bytes;
}

// A view into the static string, which copies nothing and stays valid because that string is const
// and outlives the benchmarks.
std::span<const std::uint8_t> Bytes() {
  const auto& s = LargeLevelTable();
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

void BM_LevelTable_OurReader(benchmark::State& state) {
  const auto bytes = Bytes();
  std::size_t records = 0;
  for (auto _ : state) {
    // The table is also destroyed inside the loop, so freeing it counts in the time.
    auto table = game::ReadTableBytes<game::LEVEL>(bytes);
    if (!table.ok()) state.SkipWithError(table.error().c_str());
    records = table->Para.size();
    benchmark::DoNotOptimize(table);
  }
  // Total bytes over the run, from which throughput is derived: 3 iterations over 10,000,000 bytes
  // give 30,000,000.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  state.counters["records"] = static_cast<double>(records);
  state.counters["MB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LevelTable_OurReader)->Unit(benchmark::kMillisecond);

void BM_LevelTable_ProtocGenerated(benchmark::State& state) {
  const auto bytes = Bytes();
  std::size_t records = 0;
  for (auto _ : state) {
    // The unqualified name is protoc's message class, not game::LEVEL. A new message each
    // iteration keeps the parser from reusing an earlier one's memory.
    LEVEL table;
    if (!table.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
      state.SkipWithError("generated parser refused the table");
    records = static_cast<std::size_t>(table.para_size());
    benchmark::DoNotOptimize(table);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_LevelTable_ProtocGenerated)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
