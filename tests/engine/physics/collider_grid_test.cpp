#include "engine/physics/collider_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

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

// An item nudged across cell edges (the kept-place check decides without a floor) sits exactly
// in the cells of a fresh placement, whatever the cell size: powers of two take a
// multiplication, other sizes a division.
TEST(ColliderGridTest, ItemsNudgedAcrossCellEdgesSitWhereAFreshPlacementWould) {
  for (float cell : {4.0f, 0.5f, 3.0f, 0.3f}) {
    ColliderGrid moved(cell);
    ColliderGrid::Span span;
    int step = 0;
    for (int edge = -6; edge <= 6; ++edge) {
      // The item's low side walks over the edge a few floats at a time.
      float x = std::nextafter(float(edge) * cell, -INFINITY);
      for (int k = 0; k < 4; ++k) x = std::nextafter(x, -INFINITY);
      for (int k = 0; k < 10; ++k, ++step, x = std::nextafter(x, INFINITY)) {
        const Bounds at = Bounds::FromMinMax({x, 0, x}, {x + cell * 0.5f, 1, x + cell * 0.25f});
        moved.Place(1, at, span);
        ColliderGrid fresh(cell);
        ColliderGrid::Span freshSpan;
        fresh.Place(1, at, freshSpan);
        const std::string where = "cell " + std::to_string(cell) + " step " + std::to_string(step);
        EXPECT_EQ(span.x0, freshSpan.x0) << where;
        EXPECT_EQ(span.x1, freshSpan.x1) << where;
        EXPECT_EQ(span.z0, freshSpan.z0) << where;
        EXPECT_EQ(span.z1, freshSpan.z1) << where;
      }
    }
  }
}
// The centres a box may move to without the full check: every centre inside the range leaves the
// box in the cells a fresh placement finds, right up to the floats next to each cell edge; the
// range is not empty for a box well inside its cells; grids the check cannot decide give none.
TEST(ColliderGridTest, KeptCentresOnlyHoldCentresThatKeepTheCells) {
  for (float cell : {4.0f, 0.5f}) {
    const ColliderGrid grid(cell);
    for (float extent : {0.0f, 0.3f * cell, 0.5f * cell, 1.5f * cell}) {
      for (float start : {-2.5f * cell, 0.1f * cell, 0.5f * cell, 3.7f * cell}) {
        const glm::vec3 size(2.0f * extent, 1.0f, 2.0f * extent);
        ColliderGrid placed(cell);
        ColliderGrid::Span span;
        placed.Place(1, Bounds({start, 0, start}, size), span);
        const ColliderGrid::CentreRange kept = grid.KeptCentres(span, glm::vec3(extent, 0.5f, extent));
        const std::string where = "cell " + std::to_string(cell) + " extent " +
                                  std::to_string(extent) + " start " + std::to_string(start);
        if (extent <= 0.3f * cell && (start == -2.5f * cell || start == 0.5f * cell)) {
          EXPECT_TRUE(kept.Holds({start, 0, start})) << where;  // well inside one cell
        }
        // Walk x over every edge the box's sides may meet, a float at a time near each.
        for (int edge = -4; edge <= 6; ++edge)
          for (float side : {-extent, extent}) {
            float x = std::nextafter(float(edge) * cell - side, -INFINITY);
            for (int k = 0; k < 3; ++k) x = std::nextafter(x, -INFINITY);
            for (int k = 0; k < 8; ++k, x = std::nextafter(x, INFINITY)) {
              const glm::vec3 centre(x, 0, start);
              if (!kept.Holds(centre)) continue;
              ColliderGrid fresh(cell);
              ColliderGrid::Span freshSpan;
              fresh.Place(1, Bounds(centre, size), freshSpan);
              EXPECT_EQ(freshSpan.x0, span.x0) << where << " x " << x;
              EXPECT_EQ(freshSpan.x1, span.x1) << where << " x " << x;
              EXPECT_EQ(freshSpan.z0, span.z0) << where << " x " << x;
            }
          }
      }
    }
  }
  ColliderGrid::Span span;
  ColliderGrid(3.0f).Place(1, Bounds({1, 0, 1}, {1, 1, 1}), span);
  EXPECT_FALSE(ColliderGrid(3.0f).KeptCentres(span, {0.5f, 0.5f, 0.5f}).Holds({1, 0, 1}));
  EXPECT_FALSE(ColliderGrid(4.0f).KeptCentres(ColliderGrid::Span{}, {0.5f, 0.5f, 0.5f}).Holds({1, 0, 1}));
}

// Goods flying over the floor empty cells and fill new ones all the time (the grid keeps
// emptied cells for reuse): after every move the grid answers as one built afresh would.
TEST(ColliderGridTest, ItemsWanderingOverManyCellsAreFoundAsInAFreshGrid) {
  ColliderGrid grid(4.0f);
  constexpr int kItems = 24;
  std::vector<ColliderGrid::Span> spans(kItems);
  std::vector<Bounds> where(kItems, Bounds({0, 0, 0}, {1, 1, 1}));
  std::uint32_t seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1664525u + 1013904223u;
    return int((seed >> 8) % std::uint32_t(range));
  };
  for (int step = 0; step < 600; ++step) {
    const int id = next(kItems);
    // Mostly small goods, now and then one spanning a few cells; half of them stay in the
    // corner where the machines stand, so cells are shared as well as emptied.
    const float size = next(8) == 0 ? 9.0f : 0.6f;
    const float range = id % 2 ? 160.0f : 12.0f;
    where[id] = Bounds({float(next(int(range))) - range / 2, 0, float(next(int(range))) - range / 2},
                       {size, 1, size});
    grid.Place(std::uint32_t(id), where[id], spans[id]);
    if (next(10) == 0) {
      const int gone = next(kItems);
      grid.Remove(std::uint32_t(gone), spans[gone]);
    }

    ColliderGrid fresh(4.0f);
    std::vector<ColliderGrid::Span> freshSpans(kItems);
    for (int i = 0; i < kItems; ++i)
      if (spans[i].placed) fresh.Place(std::uint32_t(i), where[i], freshSpans[i]);
    for (int q = 0; q < 4; ++q) {
      const Bounds probe = q == 0 ? where[id] : Bounds({float(next(160)) - 80, 0, float(next(160)) - 80}, {5, 1, 5});
      ASSERT_EQ(Found(grid, probe), Found(fresh, probe)) << "step " << step << " probe " << q;
    }
  }
}

}  // namespace
}  // namespace engine
