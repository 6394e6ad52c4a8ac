/*
 * Reads table files through DataLoader::Load and the DICT_ dictionaries, checking both the
 * returned data and the log lines. SetUp prepares a scratch resources folder and resets the
 * runtime, after which a test writes a file under Data named after its table type. Load reads the
 * file on each call, while a dictionary reads on first use and keeps the outcome until the next
 * reset. The last test reads the shipped tables instead.
 */
#include "game/data/data_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "game/data/brenvo_data_serializer.h"
#include "support/runtime_fixture.h"
#include "support/scratch_folder.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Points the resources at a scratch folder and records every log line.
class DataLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "Data");
    // Remembered before the console is switched off, so that TearDown can put back whatever was
    // set.
    consoleWas_ = engine::LogStream::ConsoleEnabled();
    engine::LogStream::SetConsoleEnabled(false);
    engine::Runtime::Reset();  // the dictionaries are the run's: a new run reads the tables again
  }
  void TearDown() override {
    // Drops the dictionaries filled from the scratch folder, so later tests cannot see them.
    engine::Runtime::Reset();
    engine::LogStream::SetConsoleEnabled(consoleWas_);
  }

  void WriteResource(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // Opening it replaces an earlier file of that name, and binary mode keeps the bytes unchanged.
    std::ofstream(root_ / "Data" / name, std::ios::binary) << bytes;
  }

  static LEVEL_DATA Level(std::int32_t id, std::int32_t next, const char* scene) {
    LEVEL_DATA level;
    level.ID = id;
    level.NEXT_ID = next;
    level.SCENE = scene;
    return level;
  }

  // The keys are deliberately out of order, 12, 10, 11, so that file order can be told from sorted
  // order.
  static std::string ThreeLevels() {
    LEVEL table;
    table.Para.Add(12, Level(12, 10, "B"));
    table.Para.Add(10, Level(10, 11, "A"));
    table.Para.Add(11, Level(11, 0, "C"));
    return WriteTableBytes(table);
  }

  // Declaration order matters from here on: root_ is initialised from scratch_ and resources_ from
  // root_. Destruction runs in reverse, so the folder object goes after those that depend on it.
  testing_support::ScratchFolder scratch_{"data_loader_test"};
  fs::path root_ = scratch_.path();
  testing_support::ScopedResourcesRoot resources_{root_};
  bool consoleWas_ = true;
  testing_support::LogRecorder log_;
};

TEST_F(DataLoaderTest, LoadsATableInFileOrder) {
  WriteResource("LEVEL", ThreeLevels());
  auto table = DataLoader::Load<LEVEL>();
  ASSERT_TRUE(table.has_value());
  std::vector<std::int32_t> keys;
  for (const auto& [key, value] : table->Para) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::int32_t>{12, 10, 11}));
  EXPECT_EQ((*table->Para.Find(10))->SCENE, "A");
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(DataLoaderTest, UnreadableFileLogsOneErrorAndReturnsNothing) {
  struct Case {
    const char* name;
    std::string bytes;
    // Stops at " at byte " so that the exact position is left open.
    const char* errorStart;
  };
  // The first input has two entries with key 5. In the second an entry claims 5 bytes and only 2
  // follow.
  const std::vector<Case> cases = {
      {"DuplicateId", std::string("\x0A\x02\x08\x05\x0A\x02\x08\x05", 8),
       "can not Deserialize file LEVEL duplicate key 5 in LEVEL at byte "},
      {"Truncated", std::string("\x0A\x05\x08\x01", 4),
       "can not Deserialize file LEVEL length runs past the end of the input at byte "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the previous case's line, so the count of one below is per case.
    log_.Clear();
    WriteResource("LEVEL", c.bytes);
    EXPECT_FALSE(DataLoader::Load<LEVEL>().has_value());
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].type, engine::LogType::Error);
    // rfind with start position 0 can match only at the beginning, which makes this a starts-with
    // check.
    EXPECT_EQ(log_.lines()[0].message.rfind(c.errorStart, 0), 0u) << log_.lines()[0].message;
  }
}

// A missing file gives no table, like an unreadable one, but must not log an error.
TEST_F(DataLoaderTest, MissingResourceReturnsNothingSilently) {
  EXPECT_FALSE(DataLoader::Load<ITEMS>().has_value());
  EXPECT_FALSE(DataLoader::Load<GAME_CONSTANT>().has_value());
  EXPECT_TRUE(log_.lines().empty());
}

// Zero bytes are a valid table without entries, so the result holds a value, unlike for a missing
// file.
TEST_F(DataLoaderTest, EmptyFileIsAnEmptyTable) {
  WriteResource("ITEMS_TYPE", "");
  auto table = DataLoader::Load<ITEMS_TYPE>();
  ASSERT_TRUE(table.has_value());
  EXPECT_TRUE(table->Para.empty());
}

TEST_F(DataLoaderTest, DictionaryLoadsOnceAndKeepsTheSameObject) {
  WriteResource("LEVEL", ThreeLevels());
  const auto& first = DICT_LEVEL::Para();
  ASSERT_EQ(first.size(), 3u);
  // A changed or vanished file is never read again during the run.
  fs::remove(root_ / "Data" / "LEVEL");
  const auto& second = DICT_LEVEL::Para();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second.size(), 3u);
  EXPECT_TRUE(DICT_LEVEL::Loaded());
}

// The second call neither retries nor logs again: the failure is remembered as an empty
// dictionary, with Loaded() still false.
TEST_F(DataLoaderTest, FailedDictionaryLoadIsEmptyAndLoggedOnce) {
  WriteResource("ITEMS", std::string("\x0A\x02\x08\x05\x0A\x02\x08\x05", 8));
  EXPECT_TRUE(DICT_ITEMS::Para().empty());
  EXPECT_TRUE(DICT_ITEMS::Para().empty());
  EXPECT_FALSE(DICT_ITEMS::Loaded());
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_EQ(log_.lines()[0].message.rfind("can not Deserialize file ITEMS ", 0), 0u);
}

TEST_F(DataLoaderTest, ShippedTablesHoldTheKnownItemsAndTheLevelChain) {
  // Has to come before the first Para() call, because a dictionary does not read its file again
  // afterwards.
  engine::Resources::SetRoot(fs::path(IF_SOURCE_DIR) / "assets" / "Resources");
  const auto& items = DICT_ITEMS::Para();
  for (std::int32_t id : {2010101, 2010102}) {
    SCOPED_TRACE(id);
    const auto* item = items.Find(id);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->has_value());
    EXPECT_EQ((*item)->ID, id);
    EXPECT_EQ((*item)->INIT_COUNT, 0);
    EXPECT_TRUE((*item)->ATLAS.has_value());
    EXPECT_TRUE((*item)->ICON.has_value());
  }
  EXPECT_EQ((*items.Find(2010101))->NAME, "Coin");

  const auto& levels = DICT_LEVEL::Para();
  std::vector<std::string> scenes;
  std::vector<std::int32_t> indices;
  // Follows NEXT_ID from the first level until 0 ends the chain.
  for (std::int32_t id = 3010101; id != 0;) {
    const auto* level = levels.Find(id);
    ASSERT_NE(level, nullptr) << id;
    ASSERT_TRUE(level->has_value());
    EXPECT_EQ((*level)->ID, id);
    EXPECT_TRUE((*level)->NAME.has_value());
    scenes.push_back((*level)->SCENE.value_or(""));
    indices.push_back((*level)->INDEX);
    id = (*level)->NEXT_ID;
    // Without this a cycle in NEXT_ID would never end; a chain with more steps than there are
    // levels must have visited one twice.
    ASSERT_LE(scenes.size(), levels.size()) << "the level chain loops";
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"Level1", "Level2", "Level3"}));
  EXPECT_EQ(indices, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(levels.begin()->first, 3010101);
  EXPECT_TRUE(log_.lines().empty());
}

}  // namespace
}  // namespace game
