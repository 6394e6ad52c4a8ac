/*
 * Checks that OrderedDict enumerates in insertion order, finds values by key, refuses a repeated
 * key and can be refilled after Clear.
 */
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

}  // namespace
}  // namespace game
