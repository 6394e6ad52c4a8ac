// SpareEntries hands out the right entry for each key whether it is new, found or reused, and
// keeps no more emptied entries than it was told to.
#include "engine/base/spare_entries.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace engine {
namespace {

TEST(SpareEntriesTest, KeysComingAndGoingMatchAPlainMap) {
  SpareEntries<int, std::vector<int>, 2> entries;
  std::map<int, std::vector<int>> expected;
  // Keys enter and leave in waves wider than the spare count, so entries are reused,
  // erased and made anew.
  for (int wave = 0; wave < 6; ++wave) {
    for (int k = 0; k < 5; ++k) {
      const int key = wave * 3 + k;
      entries.At(key).push_back(wave);
      expected[key].push_back(wave);
    }
    for (int k = 0; k < 4; ++k) {
      const int key = wave * 3 + k;
      auto it = entries.map.find(key);
      ASSERT_NE(it, entries.map.end());
      it->second.clear();
      entries.Drop(it);
      expected.erase(key);
    }
    ASSERT_EQ(entries.map.size(), expected.size()) << "wave " << wave;
    for (const auto& [key, values] : expected) {
      auto it = entries.map.find(key);
      ASSERT_NE(it, entries.map.end()) << "key " << key;
      EXPECT_EQ(it->second, values) << "key " << key;
    }
  }
}

TEST(SpareEntriesTest, AReusedEntryKeepsItsStorage) {
  SpareEntries<int, std::vector<int>, 4> entries;
  std::vector<int>& first = entries.At(1);
  first.assign(100, 7);
  const int* storage = first.data();
  first.clear();
  entries.Drop(entries.map.find(1));
  std::vector<int>& reused = entries.At(2);
  EXPECT_TRUE(reused.empty());
  reused.push_back(3);
  EXPECT_EQ(reused.data(), storage);  // no new allocation for the new key
  EXPECT_EQ(entries.map.count(1), 0u);
}

}  // namespace
}  // namespace engine
