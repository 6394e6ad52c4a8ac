#pragma once
// A generated LEVEL table of about 10 MB with every field filled, so texts, varints and nesting
// all weigh in: the large input of tables_bench and tables_fresh.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "game/data/brenvo_data_serializer.h"

namespace bench {

// The bytes of the table file. Cost: builds and writes the whole table.
inline std::string LargeLevelTableBytes() {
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
    size += 160;  // rough record size; the exact size is reported by the benchmarks
    table.Para.Add(level.ID, std::move(level));
  }
  return game::WriteTableBytes(table);
}

}  // namespace bench
