// Reading a large LEVEL table (~10 MB): our reader against protoc's generated parser for the
// same schema (game/data/tables.proto). Both build the whole table in memory each iteration.
//   build/bin/tables_bench
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "game/data/brenvo_data_serializer.h"
#include "tables.pb.h"

namespace {

// Levels with every field filled, so texts, varints and nesting all weigh in.
const std::string& LargeLevelTable() {
  static const std::string bytes = [] {
    game::LEVEL table;
    std::size_t size = 0;
    for (std::int32_t i = 0; size < 10u * 1024 * 1024; ++i) {
      game::LEVEL_DATA level;
      level.ID = 3010101 + i;
      level.NAME = "Level number " + std::to_string(i);
      level.DESCRIPTION =
          "A factory floor with producers, trucks and workers, number " + std::to_string(i * 7);
      level.NEXT_ID = i % 100 == 99 ? 0 : level.ID + 1;
      level.CHAPTER_ID = i / 100;
      level.INDEX = i + 1;
      level.SCENE = "Level" + std::to_string(i + 1);
      level.ATLAS = "LevelIcons";
      level.ICON = "icon_level_" + std::to_string(i % 32);
      level.COMMENT = i % 3 == 0 ? std::optional<std::string>("designer note") : std::nullopt;
      size += 160;  // rough record size; the exact size is reported below
      table.Para.Add(level.ID, std::move(level));
    }
    return game::WriteTableBytes(table);
  }();
  return bytes;
}

std::span<const std::uint8_t> Bytes() {
  const auto& s = LargeLevelTable();
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

void BM_LevelTable_OurReader(benchmark::State& state) {
  const auto bytes = Bytes();
  std::size_t records = 0;
  for (auto _ : state) {
    auto table = game::ReadTableBytes<game::LEVEL>(bytes);
    if (!table.ok()) state.SkipWithError(table.error().c_str());
    records = table->Para.size();
    benchmark::DoNotOptimize(table);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  state.counters["records"] = static_cast<double>(records);
  state.counters["MB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LevelTable_OurReader)->Unit(benchmark::kMillisecond);

void BM_LevelTable_ProtocGenerated(benchmark::State& state) {
  const auto bytes = Bytes();
  std::size_t records = 0;
  for (auto _ : state) {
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
