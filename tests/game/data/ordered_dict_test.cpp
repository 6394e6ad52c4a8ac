#include "game/data/ordered_dict.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

TEST(OrderedDictTest, EnumeratesInInsertionOrderAndRefusesDuplicates) {
  OrderedDict<int, std::string> dict;
  EXPECT_TRUE(dict.Add(30, "c"));
  EXPECT_TRUE(dict.Add(10, "a"));
  EXPECT_TRUE(dict.Add(20, "b"));
  EXPECT_FALSE(dict.Add(10, "again"));  // the first value stays, the order is unchanged

  std::vector<int> keys;
  std::string values;
  for (const auto& [key, value] : dict) {
    keys.push_back(key);
    values += value;
  }
  EXPECT_EQ(keys, (std::vector<int>{30, 10, 20}));
  EXPECT_EQ(values, "cab");
  EXPECT_EQ(dict.size(), 3u);
  ASSERT_NE(dict.Find(10), nullptr);
  EXPECT_EQ(*dict.Find(10), "a");
  EXPECT_EQ(dict.Find(40), nullptr);
  EXPECT_TRUE(dict.Contains(20));
  EXPECT_FALSE(dict.Contains(0));
}

TEST(OrderedDictTest, LookUpsSurviveGrowthAndClear) {
  OrderedDict<int, int> dict;
  // Multiples of 7 keep keys different from values and positions, so a lookup that mixes them up
  // after growth fails.
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(dict.Add(i * 7, i));
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(*dict.Find(i * 7), i);
  OrderedDict<int, int> other;
  other.Add(0, 0);
  EXPECT_FALSE(dict == other);
  dict.Clear();
  EXPECT_TRUE(dict.empty());
  // Key 7 was present before Clear, so a stale lookup entry would show here or make the next Add
  // fail.
  EXPECT_EQ(dict.Find(7), nullptr);
  EXPECT_TRUE(dict.Add(7, 1));
  EXPECT_EQ(*dict.Find(7), 1);
}

// Keys the index must tell apart though they share hash bits: wide strides, negatives, texts;
// duplicates refused across every growth, with and without room made first.
TEST(OrderedDictTest, KeysThatCrowdTheIndexAreAllFoundAndDuplicatesRefused) {
  for (bool reserved : {false, true}) {
    OrderedDict<int, int> numbers;
    if (reserved) numbers.Reserve(3000);
    for (int i = 0; i < 3000; ++i) ASSERT_TRUE(numbers.Add((i - 1500) * 65536, i));
    for (int i = 0; i < 3000; ++i) {
      ASSERT_FALSE(numbers.Add((i - 1500) * 65536, -1));
      ASSERT_EQ(*numbers.Find((i - 1500) * 65536), i);
      ASSERT_EQ(numbers.Find((i - 1500) * 65536 + 1), nullptr);
    }
    EXPECT_EQ(numbers.size(), 3000u);
  }
  OrderedDict<std::string, int> texts;
  for (int i = 0; i < 500; ++i) ASSERT_TRUE(texts.Add("key" + std::to_string(i), i));
  EXPECT_FALSE(texts.Add("key250", 0));
  EXPECT_EQ(*texts.Find("key499"), 499);
  EXPECT_EQ(texts.Find("key500"), nullptr);
}

// Every size around the point where the index takes over from scanning the keys, filled by Add
// or in place, with and without room made first: each key found, none invented, duplicates
// refused, and the pair being filled in place unseen until indexed.
TEST(OrderedDictTest, LookUpsHoldOnBothSidesOfWhereTheIndexTakesOver) {
  using Dict = OrderedDict<int, int>;
  for (int mode = 0; mode < 3; ++mode) {
    for (int size = 0; size <= 3 * static_cast<int>(Dict::kScanned); ++size) {
      SCOPED_TRACE("mode " + std::to_string(mode) + ", size " + std::to_string(size));
      Dict dict;
      if (mode == 2) dict.Reserve(static_cast<std::size_t>(size));
      for (int i = 0; i < size; ++i) {
        const int key = (i * 37) % 101 - 50;
        if (mode == 0) {
          ASSERT_TRUE(dict.Add(key, i));
          continue;
        }
        auto& pair = dict.AppendUnindexed();
        pair = {key, i};
        ASSERT_EQ(dict.Find(key), nullptr);
        ASSERT_TRUE(dict.IndexLast());
      }
      for (int i = 0; i < size; ++i) {
        const int key = (i * 37) % 101 - 50;
        ASSERT_NE(dict.Find(key), nullptr) << key;
        EXPECT_EQ(*dict.Find(key), i);
        EXPECT_FALSE(dict.Add(key, -1));
        dict.AppendUnindexed().first = key;
        EXPECT_FALSE(dict.IndexLast());
      }
      EXPECT_EQ(dict.Find(1000), nullptr);
      EXPECT_EQ(dict.size(), static_cast<std::size_t>(size));
    }
  }
}

// Pairs filled in place: unseen until indexed, a duplicate key taken back, and mixed with Add
// across the index's growth the look-ups and the order stay right.
TEST(OrderedDictTest, PairsFilledInPlaceJoinTheIndexOnlyWhenIndexed) {
  OrderedDict<int, std::string> dict;
  for (int i = 0; i < 200; ++i) {
    if (i % 3 == 0) {
      ASSERT_TRUE(dict.Add(i, "added"));
      continue;
    }
    auto& [key, value] = dict.AppendUnindexed();
    key = i;
    value = "filled";
    ASSERT_EQ(dict.Find(i), nullptr);  // not indexed yet
    ASSERT_TRUE(dict.IndexLast());
  }
  auto& duplicate = dict.AppendUnindexed();
  duplicate.first = 50;
  EXPECT_FALSE(dict.IndexLast());  // taken back: the first 50 stays
  dict.AppendUnindexed().first = 500;
  dict.DropLast();
  EXPECT_EQ(dict.size(), 200u);
  EXPECT_EQ(dict.Find(500), nullptr);
  int expected = 0;
  for (const auto& [key, value] : dict) {
    ASSERT_EQ(key, expected);
    ASSERT_EQ(value, expected % 3 == 0 ? "added" : "filled");
    ASSERT_EQ(dict.Find(key), &value);
    ++expected;
  }
  EXPECT_FALSE(dict.Add(199, "again"));
}

}  // namespace
}  // namespace game
