#pragma once
// The table builder and dumper behind `idle-factory tables build|dump`. Sources are the JSON
// files under assets/tables/ (one per table, named after it: ITEMS.json -> ITEMS); outputs are
// the binary table files the game ships under assets/Resources/Data/.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/brenvo_data_serializer.h"

namespace tools {

enum class TableType { GAME_CONSTANT, ITEMS, ITEMS_TYPE, LEVEL };

// The table type of a name ("ITEMS"), or nothing.
std::optional<TableType> TableTypeFromName(std::string_view name);
// The name of a table type ("ITEMS").
const char* ToString(TableType type);

class TableTool {
 public:
  // The JSON form (indented) of a table file's bytes, or the reader's error.
  static engine::Result<std::string> DumpBytes(std::span<const std::uint8_t> bytes,
                                                 TableType type);
  // Same for a file; the error starts with the file's path.
  static engine::Result<std::string> DumpFile(const std::filesystem::path& file, TableType type);
  // The table file bytes of a JSON source text, or the error with its place.
  static engine::Result<std::string> BuildBytes(std::string_view json, TableType type);
  // Reads every "*.json" source in `sources` (each named after its table), then writes the set
  // into `out` as a whole (staged, then moved in; see staged_output.h). When any source is bad
  // or any table cannot be put in place, the old set stays and the error names the file and the
  // place. Returns the files written, in name order.
  static engine::Result<std::vector<std::filesystem::path>> BuildDir(
      const std::filesystem::path& sources, const std::filesystem::path& out);
};

}  // namespace tools
