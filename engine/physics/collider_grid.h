#pragma once
// The broadphase: a uniform grid over the floor plane (x, z). Each collider sits in every cell
// its bounds cover; colliders wider than a few dozen cells (floors, big walls) sit in a short
// list that every query sees, so they do not flood the cells. Heights are not bucketed: the
// factory is flat and the narrow tests settle y.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/base/spare_entries.h"
#include "engine/physics/bounds.h"

namespace engine {

class ColliderGrid {
 public:
  // Where one item sits; owned by the caller, passed back on update and removal.
  struct Span {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool placed = false;
    bool wide = false;
    bool exact = false;  // placed in cells (not wide), every index and index + 1 exact as a float
  };

  explicit ColliderGrid(float cellSize = 4.0f);

  // Puts item `id` where `bounds` lies, moving it when it was placed elsewhere. O(1) while it
  // stays within its cells (a good in flight, most frames), else O(cells covered).
  void Place(std::uint32_t id, const Bounds& bounds, Span& span) {
    if (!StillCovers(span, bounds)) Replace(id, bounds, span);
  }
  // The centres a box of half size `extents` placed at `span` may move to while it keeps its
  // cells: a little less than the exact range, so a box just inside a cell edge takes the full
  // check of Place. Empty unless the span lies in cells this check can decide. O(1).
  struct CentreRange {
    float x0 = 1.0f, x1 = 0.0f, z0 = 1.0f, z1 = 0.0f;  // empty: x0 > x1
    bool Holds(const glm::vec3& c) const { return c.x >= x0 && c.x <= x1 && c.z >= z0 && c.z <= z1; }
  };
  CentreRange KeptCentres(const Span& span, const glm::vec3& extents) const;
  // Takes item `id` out. O(cells covered * items per cell).
  void Remove(std::uint32_t id, Span& span);
  // Calls fn(id) for every item that may overlap `bounds` (an item may come more than once).
  // O(cells covered + items found).
  template <class Fn>
  void Query(const Bounds& bounds, Fn&& fn) const;
  float cellSize() const { return cellSize_; }

 private:
  static constexpr int kWideCells = 64;

  Span SpanOf(const Bounds& bounds) const;
  // Place once the item has left its cells (or was never placed).
  void Replace(std::uint32_t id, const Bounds& bounds, Span& span);
  // True when `bounds` lies in exactly the cells of `span`, as SpanOf would find them.
  bool StillCovers(const Span& span, const Bounds& bounds) const;
  // StillCovers for a cell size that is not a power of two (a division per side), or a span
  // the comparisons cannot decide (not placed, wide or beyond exact floats).
  bool StillCoversSlowly(const Span& span, const Bounds& bounds) const;
  static std::uint64_t Key(int x, int z) {
    return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(z);
  }
  static constexpr std::size_t kSpareCells = 64;

  float cellSize_;
  float inverseCell_ = 0.0f;  // 1 / cellSize_ when multiplying by it is exact (a power of two)
  // Cells emptied lately are kept with their lists' storage: a good in flight leaves a cell
  // and enters another every frame.
  SpareEntries<std::uint64_t, std::vector<std::uint32_t>, kSpareCells> cells_;
  std::vector<std::uint32_t> wide_;
};

// A collider that moved within its cells (the common case for a good in flight) keeps its
// place; comparisons only, no floor. A side lies in cell c when its scaled value t has
// c <= t < c + 1, exactly as Cell's floor decides it (cell indices and index + 1 are exact
// floats for an `exact` span). The four sides are worked out and compared lane by lane, each
// lane rounding as the scalar sum and product would.
inline bool ColliderGrid::StillCovers(const Span& span, const Bounds& b) const {
  if (!span.exact || !(inverseCell_ > 0.0f)) return StillCoversSlowly(span, b);
  typedef float Sides __attribute__((vector_size(16)));
  typedef std::int32_t Cells __attribute__((vector_size(16)));
  static_assert(offsetof(Span, x0) == 0 && offsetof(Span, z0) == 4 && offsetof(Span, x1) == 8 &&
                    offsetof(Span, z1) == 12,
                "the four cell indices lie side by side, low x and z, then high x and z");
  const glm::vec3& c = b.center();
  const glm::vec3& e = b.extents();
  // c + (-e) is c - e to the bit, so the low sides come out as Bounds::min() has them.
  const Sides t = (Sides{c.x, c.z, c.x, c.z} + Sides{-e.x, -e.z, e.x, e.z}) * inverseCell_;
  Cells indices;
  std::memcpy(&indices, &span, sizeof indices);
  const Sides first = __builtin_convertvector(indices, Sides);
  const Cells inside = (t >= first) & (t < first + 1.0f);
  std::uint64_t halves[2];
  std::memcpy(halves, &inside, sizeof halves);
  return (halves[0] & halves[1]) == ~std::uint64_t(0);
}

template <class Fn>
void ColliderGrid::Query(const Bounds& bounds, Fn&& fn) const {
  for (std::uint32_t id : wide_) fn(id);
  Span s = SpanOf(bounds);
  long long covered = (long long)(s.x1 - s.x0 + 1) * (s.z1 - s.z0 + 1);
  if (covered > (long long)cells_.map.size()) {
    // A query wider than the occupied cells: walking the table is cheaper than the range.
    for (const auto& [key, items] : cells_.map) {
      int x = int(std::int32_t(key >> 32)), z = int(std::int32_t(key & 0xffffffffu));
      if (x < s.x0 || x > s.x1 || z < s.z0 || z > s.z1) continue;
      for (std::uint32_t id : items) fn(id);
    }
    return;
  }
  for (int x = s.x0; x <= s.x1; ++x)
    for (int z = s.z0; z <= s.z1; ++z) {
      auto it = cells_.map.find(Key(x, z));
      if (it == cells_.map.end()) continue;
      for (std::uint32_t id : it->second) fn(id);
    }
}

}  // namespace engine
