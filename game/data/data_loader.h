#pragma once
// Loads the design tables shipped with the game ("Data/" + table name among the resources)
// and keeps the two the game reads in dictionaries that belong to the current runtime.
#include <optional>
#include <string>

#include "game/data/tables.h"

namespace game {

class DataLoader {
 public:
  // Reads the table T from the resource "Data/" + T's name with a fresh serializer. Nothing
  // when the resource is missing (silently: a build may ship without a table) or when it
  // cannot be read (then one error line "can not Deserialize file NAME ERROR" goes to the
  // runtime log). One file read; instantiated for ITEMS, LEVEL, GAME_CONSTANT, ITEMS_TYPE.
  template <class T>
  static std::optional<T> Load();
};

// The item table, loaded on first access and kept for the whole run (the runtime's life:
// references from Para dangle after Runtime::Reset).
class DICT_ITEMS {
 public:
  // The item dictionary (empty when the table could not be loaded). The first call loads the
  // table; later calls return the same object without reading the file again. Main thread
  // only.
  static const TableDict<ITEMS_DATA>& Para();
  // True when the table was found and read (loads it first, like Para).
  static bool Loaded();
};

// The level table, loaded on first access and kept for the whole run (as DICT_ITEMS).
class DICT_LEVEL {
 public:
  // The level dictionary (empty when the table could not be loaded). The first call loads
  // the table; later calls return the same object without reading the file again. Main
  // thread only.
  static const TableDict<LEVEL_DATA>& Para();
  // True when the table was found and read (loads it first, like Para).
  static bool Loaded();
};

// The game constants, loaded on first access and kept for the whole run (as DICT_ITEMS).
class DICT_GAME_CONSTANT {
 public:
  // The constants (empty when the table could not be loaded). Main thread only.
  static const TableDict<GAME_CONSTANT_DATA>& Para();
  // The INT_VALUE of constant `id`, or `fallback` when the table or the entry is missing.
  // One look-up; main thread only.
  static std::int32_t IntValue(std::int32_t id, std::int32_t fallback);
};

// Drops the tables this run has loaded, so the next access reads them from their files again
// (tables rebuilt while the game runs). Main thread; not while a reference from Para is held.
void ForgetLoadedTables();

}  // namespace game
