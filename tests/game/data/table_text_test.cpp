// Texts read into a table point into the table's store; these cases take tables and records
// apart in every way the game and the tools do and check that no text is lost or left pointing
// at freed or reused bytes (the sanitized build turns any such read into a failure).
#include "game/data/table_text.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/brenvo_data_serializer.h"
#include "game/data/tables.h"

namespace game {
namespace {

const std::string kLong(5000, 'L');  // far longer than any inline text

LEVEL_DATA Level(std::int32_t id, TableText name, TableText scene) {
  LEVEL_DATA level;
  level.ID = id;
  level.NAME = std::move(name);
  level.SCENE = std::move(scene);
  return level;
}

// Three levels: a long name, an empty name beside an absent one, short texts.
LEVEL Written() {
  LEVEL table;
  table.Para.Add(1, Level(1, kLong, "Level1"));
  table.Para.Add(2, Level(2, "", std::nullopt));
  table.Para.Add(3, Level(3, "three", "Level3"));
  table.Para.Add(4, std::nullopt);
  return table;
}

// Reads `table`'s bytes from a buffer that is then overwritten and freed, so a text still
// pointing into the input shows.
LEVEL ReadBack(const LEVEL& table) {
  std::string bytes = WriteTableBytes(table);
  auto read = ReadTableBytes<LEVEL>(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  EXPECT_TRUE(read.ok()) << read.error();
  bytes.assign(bytes.size(), 'X');
  return std::move(read).value();
}

const LEVEL_DATA& At(const LEVEL& table, std::int32_t id) {
  const auto* entry = table.Para.Find(id);
  EXPECT_TRUE(entry && *entry) << id;
  return **entry;
}

TEST(TableTextTest, KeepsAbsentEmptyAndPresentApart) {
  const TableText absent;
  const TableText empty("");
  const TableText text(std::string("abc"));
  EXPECT_FALSE(absent.has_value());
  EXPECT_TRUE(empty.has_value());
  EXPECT_NE(absent, empty);
  EXPECT_EQ(empty, "");
  EXPECT_EQ(text, "abc");
  EXPECT_NE(text, "abd");
  EXPECT_NE(absent, "");
  EXPECT_EQ(absent, std::nullopt);
  EXPECT_EQ(absent.value_or("fallback"), "fallback");
  EXPECT_EQ(empty.value_or("fallback"), "");
  EXPECT_TRUE(empty->empty());
  EXPECT_EQ(text->size(), 3u);
  EXPECT_EQ(TableText(std::optional<std::string>()), absent);
  EXPECT_EQ(TableText(std::optional<std::string>("abc")), text);
}

TEST(TableTextTest, CopiesAndMovesOwnTheirCharacters) {
  TableText a(kLong);
  TableText copy = a;
  EXPECT_EQ(copy, kLong);
  EXPECT_NE((*copy).data(), (*a).data());
  TableText moved = std::move(a);
  EXPECT_FALSE(a.has_value());  // NOLINT(bugprone-use-after-move): a move leaves it absent
  EXPECT_EQ(moved, kLong);
  const TableText& same = moved;
  moved = same;  // assigning a text to itself keeps it
  EXPECT_EQ(moved, kLong);
  copy = TableText("short");
  EXPECT_EQ(copy, "short");
  copy.reset();
  EXPECT_FALSE(copy.has_value());
}

TEST(TableTextTest, ReadTextsOutliveTheInputAndFollowTheirTable) {
  const LEVEL written = Written();
  LEVEL read = ReadBack(written);
  EXPECT_EQ(read, written);
  const std::string_view longName = *At(read, 1).NAME;
  EXPECT_EQ(At(read, 2).NAME, "");
  EXPECT_FALSE(At(read, 2).SCENE.has_value());

  // Moved: the texts stay where they were, so a view taken before the move still holds.
  std::optional<LEVEL> kept(std::move(read));
  EXPECT_EQ(longName, kLong);
  EXPECT_EQ((*At(*kept, 1).NAME).data(), longName.data());

  // Copied, then the original freed: the copy's texts are its own.
  LEVEL copy = *kept;
  kept.reset();
  EXPECT_EQ(copy, written);
}

TEST(TableTextTest, RecordsTakenOutOfAFreedTableKeepTheirTexts) {
  const LEVEL written = Written();
  std::optional<LEVEL> table(ReadBack(written));
  std::optional<LEVEL_DATA> copied = *table->Para.Find(1);  // as the level manager keeps it
  LEVEL_DATA moved = std::move(**table->Para.Find(3));
  std::vector<TableText> texts{At(*table, 1).NAME, At(*table, 2).NAME};
  table.reset();
  EXPECT_EQ(copied->NAME, kLong);
  EXPECT_EQ(moved.NAME, "three");
  EXPECT_EQ(moved.SCENE, "Level3");
  EXPECT_EQ(texts[0], kLong);
  EXPECT_EQ(texts[1], "");
}

TEST(TableTextTest, ATableGrownOrReassignedAfterReadingKeepsItsTexts) {
  const LEVEL written = Written();
  LEVEL table = ReadBack(written);
  LEVEL expected = written;
  for (std::int32_t id = 10; id < 200; ++id) {  // the pairs move to a larger block several times
    ASSERT_TRUE(table.Para.Add(id, Level(id, "added", kLong)));
    ASSERT_TRUE(expected.Para.Add(id, Level(id, "added", kLong)));
  }
  EXPECT_EQ(table, expected);

  LEVEL target = ReadBack(written);
  target = ReadBack(expected);  // the table assigned over had texts of its own store
  EXPECT_EQ(target, expected);
  LEVEL other = ReadBack(written);
  std::swap(target, other);
  EXPECT_EQ(target, written);
  EXPECT_EQ(other, expected);
  target = other;  // copied over: the old records go, the new ones own their texts
  other = LEVEL();
  EXPECT_EQ(target, expected);
}

TEST(TableTextTest, ATableReadIntoTwiceKeepsTheTextsOfBothReads) {
  LEVEL first;
  first.Para.Add(1, Level(1, kLong, "Level1"));
  LEVEL second;
  second.Para.Add(2, Level(2, "two", ""));
  const BrenvoDataSerializer serializer;
  std::any table = ReadBack(first);
  {
    std::string bytes = WriteTableBytes(second);
    engine::WireReader in(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    auto merged =
        serializer.Deserialize(BrenvoDataSerializer::GetKey<LEVEL>(), std::move(table), in);
    ASSERT_TRUE(merged.ok()) << merged.error();
    table = std::move(merged).value();
    bytes.assign(bytes.size(), 'X');
  }
  const LEVEL& both = std::any_cast<const LEVEL&>(table);
  EXPECT_EQ(At(both, 1).NAME, kLong);
  EXPECT_EQ(At(both, 2).NAME, "two");
  EXPECT_EQ(At(both, 2).SCENE, "");
}

}  // namespace
}  // namespace game
