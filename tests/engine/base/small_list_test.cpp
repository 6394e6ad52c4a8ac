// SmallList keeps insertion order through growing past its inner places and shrinking back.
#include "engine/base/small_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<int*> Entries(const SmallList<int*, 2>& list) {
  return {list.begin(), list.end()};
}

TEST(SmallListTest, OrderIsKeptThroughEveryAddAndRemove) {
  int v[5] = {0, 1, 2, 3, 4};
  // Each step is "+i" (add v[i]) or "-i" (remove v[i]); the list is compared with a vector
  // that does the same after every step, across the spill to the heap and back.
  const std::vector<std::string> sequences = {
      "+0 +1 -0 +2 -1 -2",              // inside only
      "+0 +1 +2 +3 -1 -3 -0 +4 -2 -4",  // out to the heap and back in
      "+0 +1 +2 -2 +3 +4 -0 -1 -3",     // back inside while entries remain, then out again
      "+0 +0 +1 -0 -1",                 // a repeated entry is removed with all its copies
      "-3 +1 -3",                       // removing what is not there changes nothing
  };
  for (const std::string& sequence : sequences) {
    SCOPED_TRACE(sequence);
    SmallList<int*, 2> list;
    std::vector<int*> expected;
    for (std::size_t i = 0; i + 1 < sequence.size(); i += 3) {
      int* p = &v[sequence[i + 1] - '0'];
      if (sequence[i] == '+') {
        list.Add(p);
        expected.push_back(p);
      } else {
        list.Remove(p);
        std::erase(expected, p);
      }
      ASSERT_EQ(Entries(list), expected) << "after step " << sequence.substr(i, 2);
      EXPECT_EQ(list.size(), expected.size());
      EXPECT_EQ(list.empty(), expected.empty());
    }
    for (int& x : v)
      EXPECT_EQ(list.Contains(&x),
                std::find(expected.begin(), expected.end(), &x) != expected.end());
  }
}

TEST(SmallListTest, ClearAndRemoveIfKeepTheListUsableInsideAndOut) {
  struct Pair {
    int key;
    int value;
  };
  SmallList<Pair, 3> list;
  for (int round = 0; round < 2; ++round) {  // the second round reuses the spilled storage
    SCOPED_TRACE(round);
    for (int i = 0; i < 6; ++i) list.Add({i % 2, i});
    list.RemoveIf([](const Pair& p) { return p.key == 1; });  // 0, 2, 4 stay, back inside
    ASSERT_EQ(list.size(), 3u);
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].value, int(2 * i));
    list.Add({7, 7});  // out again: the order holds across the spill
    EXPECT_EQ(list[3].value, 7);
    EXPECT_EQ(list.data()[0].value, 0);
    list.Clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
  }
}

}  // namespace
}  // namespace engine
