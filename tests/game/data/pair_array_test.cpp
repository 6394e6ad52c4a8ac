#include "game/data/pair_array.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace game {
namespace {

// An element whose copies fail once a budget runs out and whose move may throw, so growing
// has to copy and a failed growth must leave the array as it was.
struct Fragile {
  static inline int copiesLeft = 1 << 30;
  std::string text;
  explicit Fragile(std::string t) : text(std::move(t)) {}
  Fragile(const Fragile& other) : text(other.text) {
    if (--copiesLeft < 0) throw std::runtime_error("copy failed");
  }
  Fragile(Fragile&& other) : text(std::move(other.text)) {}  // NOLINT: may throw, on purpose
  bool operator==(const Fragile& other) const { return text == other.text; }
};

TEST(PairArrayTest, GrowsCopiesAndMovesWithoutLosingElements) {
  PairArray<std::string> array;
  for (int i = 0; i < 100; ++i)
    array.emplace_back(std::string(40, static_cast<char>('a' + i % 26)));
  PairArray<std::string> copy = array;
  EXPECT_EQ(copy, array);
  PairArray<std::string> moved = std::move(array);
  EXPECT_TRUE(array.empty());  // NOLINT(bugprone-use-after-move): a move leaves it empty
  EXPECT_EQ(moved, copy);
  moved.pop_back();
  EXPECT_FALSE(moved == copy);
  copy = moved;
  EXPECT_EQ(copy, moved);
  copy.clear();
  EXPECT_TRUE(copy.empty());
  copy.emplace_back("again");
  EXPECT_EQ(copy[0], "again");
}

TEST(PairArrayTest, AFailedGrowthLeavesTheArrayAsItWas) {
  PairArray<Fragile> array;
  array.reserve(4);
  for (int i = 0; i < 4; ++i) array.emplace_back("element " + std::to_string(i));
  Fragile::copiesLeft = 2;  // the third copy of the growth fails
  EXPECT_THROW(array.emplace_back("fifth"), std::runtime_error);
  Fragile::copiesLeft = 1 << 30;
  ASSERT_EQ(array.size(), 4u);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(array[static_cast<std::size_t>(i)].text, "element " + std::to_string(i));
  array.emplace_back("fifth");
  EXPECT_EQ(array.size(), 5u);
  EXPECT_EQ(array[4].text, "fifth");
}

}  // namespace
}  // namespace game
