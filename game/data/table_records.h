#pragma once
// Records of the design tables. They are plain value holders: the designers' tables decide
// every value, the game only reads them. Integers and floats start at 0, texts start absent
// (an absent text is not the same as an empty one: only the latter is written to the file),
// arrays start empty.
#include <cstdint>
#include <vector>

#include "game/data/table_text.h"

namespace game {

// One named constant (`GAME_CONSTANT` table).
struct GAME_CONSTANT_DATA {
  static constexpr const char* kName = "GAME_CONSTANT_DATA";
  static constexpr const char* kEntryName = "GAME_CONSTANT entry";  // its table's map entry
  std::int32_t ID = 0;
  TableText DESCRIPTION;
  std::int32_t INT_VALUE = 0;
  float FLOAT_VALUE = 0.0f;
  TableText STRING_VALUE;
  std::vector<std::int32_t> INT_ARRAY;
  std::vector<float> FLOAT_ARRAY;
  // Absent elements are allowed in memory and skipped when written.
  std::vector<TableText> STRING_ARRAY;

  friend bool operator==(const GAME_CONSTANT_DATA&, const GAME_CONSTANT_DATA&) = default;
};

// One item the player owns a count of, such as coins (`ITEMS` table).
struct ITEMS_DATA {
  static constexpr const char* kName = "ITEMS_DATA";
  static constexpr const char* kEntryName = "ITEMS entry";  // its table's map entry
  std::int32_t ID = 0;
  TableText NAME;
  TableText DESCRIPTION;
  std::int32_t TYPE = 0;
  // The count a new save starts with.
  std::int32_t INIT_COUNT = 0;
  // Sprite atlas of the item's icon, and the sprite inside it.
  TableText ATLAS;
  TableText ICON;
  // Designer's note.
  TableText COMMENT;

  friend bool operator==(const ITEMS_DATA&, const ITEMS_DATA&) = default;
};

// One item type (`ITEMS_TYPE` table).
struct ITEMS_TYPE_DATA {
  static constexpr const char* kName = "ITEMS_TYPE_DATA";
  static constexpr const char* kEntryName = "ITEMS_TYPE entry";  // its table's map entry
  std::int32_t ID = 0;
  TableText NAME;
  TableText DESCRIPTION;
  TableText ATLAS;
  TableText ICON;
  TableText COMMENT;

  friend bool operator==(const ITEMS_TYPE_DATA&, const ITEMS_TYPE_DATA&) = default;
};

// One level of the level chain (`LEVEL` table).
struct LEVEL_DATA {
  static constexpr const char* kName = "LEVEL_DATA";
  static constexpr const char* kEntryName = "LEVEL entry";  // its table's map entry
  std::int32_t ID = 0;
  // Shown as the level's name.
  TableText NAME;
  TableText DESCRIPTION;
  // The level that follows; 0 for the last level.
  std::int32_t NEXT_ID = 0;
  std::int32_t CHAPTER_ID = 0;
  // The level's number in analytics reports.
  std::int32_t INDEX = 0;
  // Name of the scene that holds the level.
  TableText SCENE;
  TableText ATLAS;
  TableText ICON;
  TableText COMMENT;

  friend bool operator==(const LEVEL_DATA&, const LEVEL_DATA&) = default;
};

}  // namespace game
