#pragma once
// Shared set-up of the save tests: an empty persistent data folder, design tables written into
// a temporary resources folder, a fresh save singleton and a recorder of the runtime log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/assets/save_package.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "game/data/brenvo_data_serializer.h"
#include "game/data/data_loader.h"
#include "game/framework/debugger.h"
#include "game/save/game_saver.h"
#include "support/runtime_fixture.h"
#include "support/scratch_folder.h"

namespace save_test {

namespace fs = std::filesystem;

struct LevelRow {
  std::int32_t id;
  std::int32_t next;
};

inline std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The runtime log of one test; the save tests read its lines without time stamps.
using LogRecorder = testing_support::LogRecorder;

// Lines that start with the "[Brenvo]" tag, in order, without time stamps.
inline std::vector<std::string> Tagged(const LogRecorder& log) {
  return log.UnstampedStartingWith({"[Brenvo]"});
}

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::LogStream::SetConsoleEnabled(false);
    NewRun();
    WriteTables({{2010101, 100}, {2010102, 5}},
                {{3010101, 3010102}, {3010102, 3010103}, {3010103, 0}});
  }
  void TearDown() override {
    BV::ResetSingletons();     // closes the Debugger's file before the scratch folder goes
    engine::Runtime::Reset();  // drops the run's table dictionaries and save settings
    engine::LogStream::SetConsoleEnabled(true);
  }

  // What a new run of the game finds: the save services and the Debugger made afresh, with the
  // Debugger's switch on, as the save's progress lines are plain lines written only then.
  static void NewRun() {
    BV::ResetSingletons();
    BV::Debugger::SetLogSwitch(true);
  }

  // Replaces the design tables: items as (ID, INIT_COUNT), levels as (ID, NEXT_ID).
  void WriteTables(const std::vector<std::pair<std::int32_t, std::int32_t>>& items,
                   const std::vector<LevelRow>& levels) {
    game::ITEMS itemTable;
    for (auto [id, initCount] : items) {
      game::ITEMS_DATA record;
      record.ID = id;
      record.INIT_COUNT = initCount;
      itemTable.Para.Add(id, record);
    }
    game::LEVEL levelTable;
    for (auto row : levels) {
      game::LEVEL_DATA record;
      record.ID = row.id;
      record.NEXT_ID = row.next;
      levelTable.Para.Add(row.id, record);
    }
    WriteBytes(root_ / "resources/Data/ITEMS", game::WriteTableBytes(itemTable));
    WriteBytes(root_ / "resources/Data/LEVEL", game::WriteTableBytes(levelTable));
    engine::Runtime::Reset();  // a new run: the dictionaries read the new tables
  }

  fs::path DataFile(const std::string& name) const { return root_ / "data" / name; }

  testing_support::ScratchFolder scratch_{"if_save_game", false};
  fs::path root_ = scratch_.path();
  testing_support::ScopedDataFolder dataFolder_{root_ / "data"};
  testing_support::ScopedResourcesRoot resources_{root_ / "resources"};
};

}  // namespace save_test
