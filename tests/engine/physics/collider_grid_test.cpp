#include "engine/physics/collider_grid.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace engine {
namespace {

std::set<std::uint32_t> Found(const ColliderGrid& grid, const Bounds& where) {
  std::set<std::uint32_t> out;
  grid.Query(where, [&](std::uint32_t id) { out.insert(id); });
  return out;
}

TEST(ColliderGridTest, ItemsAreFoundWhereTheyAreAndNotWhereTheyWere) {
  ColliderGrid grid(4.0f);
  ColliderGrid::Span a, b, floor;
  grid.Place(1, Bounds({1, 0, 1}, {1, 1, 1}), a);
  grid.Place(2, Bounds({-9, 0, 3}, {6, 1, 1}), b);  // spans cells -3..-2 on x, negative side
  grid.Place(3, Bounds({0, -1, 0}, {1000, 1, 1000}), floor);  // too wide for cells

  EXPECT_EQ(Found(grid, Bounds({1, 0, 1}, {0.1f, 0.1f, 0.1f})), (std::set<std::uint32_t>{1, 3}));
  EXPECT_EQ(Found(grid, Bounds({-11.5f, 0, 3}, {0.1f, 0.1f, 0.1f})),
            (std::set<std::uint32_t>{2, 3}));
  EXPECT_EQ(Found(grid, Bounds({100, 0, 100}, {1, 1, 1})), (std::set<std::uint32_t>{3}));

  grid.Place(1, Bounds({30, 0, 30}, {1, 1, 1}), a);
  EXPECT_EQ(Found(grid, Bounds({1, 0, 1}, {0.1f, 0.1f, 0.1f})), (std::set<std::uint32_t>{3}));
  EXPECT_EQ(Found(grid, Bounds({30, 0, 30}, {0.1f, 0.1f, 0.1f})), (std::set<std::uint32_t>{1, 3}));
  // A query wider than everything placed still finds each item.
  EXPECT_EQ(Found(grid, Bounds({0, 0, 0}, {1e6f, 10, 1e6f})), (std::set<std::uint32_t>{1, 2, 3}));

  grid.Remove(2, b);
  grid.Remove(3, floor);
  grid.Remove(3, floor);  // removing twice is harmless
  EXPECT_EQ(Found(grid, Bounds({0, 0, 0}, {1e6f, 10, 1e6f})), (std::set<std::uint32_t>{1}));
}

TEST(ColliderGridTest, NonFiniteBoundsGoToTheWideList) {
  ColliderGrid grid;
  ColliderGrid::Span span;
  grid.Place(7, Bounds({std::numeric_limits<float>::infinity(), 0, 0}, {1, 1, 1}), span);
  EXPECT_TRUE(span.wide);
  EXPECT_EQ(Found(grid, Bounds({0, 0, 0}, {1, 1, 1})), (std::set<std::uint32_t>{7}));
}

}  // namespace
}  // namespace engine
