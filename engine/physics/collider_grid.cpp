#include "engine/physics/collider_grid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int Cell(float v, float size) {
  // Clamp first: a collider thrown to infinity must not overflow the cell index, and one
  // whose bounds are not a number (a degenerate shape) sits in the middle cell rather than
  // reaching an undefined conversion.
  float c = std::floor(v / size);
  if (std::isnan(c)) return 0;
  return int(std::clamp(c, -1.0e9f, 1.0e9f));
}

void Erase(std::vector<std::uint32_t>& items, std::uint32_t id) {
  auto it = std::find(items.begin(), items.end(), id);
  if (it == items.end()) return;
  *it = items.back();
  items.pop_back();
}

}  // namespace

ColliderGrid::ColliderGrid(float cellSize) : cellSize_(cellSize) {
  int exponent = 0;
  // A power of two: v * (1 / size) rounds exactly as v / size does.
  if (std::isfinite(cellSize) && cellSize > 0.0f && std::frexp(cellSize, &exponent) == 0.5f &&
      exponent > -100 && exponent < 100)
    inverseCell_ = 1.0f / cellSize;
}

ColliderGrid::Span ColliderGrid::SpanOf(const Bounds& b) const {
  glm::vec3 lo = b.min(), hi = b.max();
  Span s;
  s.x0 = Cell(lo.x, cellSize_);
  s.z0 = Cell(lo.z, cellSize_);
  s.x1 = Cell(hi.x, cellSize_);
  s.z1 = Cell(hi.z, cellSize_);
  long long covered = (long long)(s.x1 - s.x0 + 1) * (s.z1 - s.z0 + 1);
  s.wide = covered > kWideCells || !std::isfinite(lo.x + lo.z + hi.x + hi.z);
  return s;
}

namespace {

// True when v lies in cell c, exactly as Cell(v) == c decides it (without the floor). Only for
// cells whose index and index + 1 are exact as floats.
bool InCell(float v, float size, int c) {
  const float t = v / size;
  return t >= float(c) && t < float(c + 1);
}

bool ExactCell(int c) {
  constexpr int kExact = 1 << 23;
  return c > -kExact && c < kExact;
}

}  // namespace

bool ColliderGrid::StillCoversSlowly(const Span& span, const Bounds& b) const {
  if (!span.exact) return false;
  glm::vec3 lo = b.min(), hi = b.max();
  return InCell(lo.x, cellSize_, span.x0) && InCell(lo.z, cellSize_, span.z0) &&
         InCell(hi.x, cellSize_, span.x1) && InCell(hi.z, cellSize_, span.z1);
}

namespace {

// The centres c (of a box with half size e) whose low side stays in cell `low` and high side in
// cell `high`, cells of `size` (a power of two, so the sides' scaled values are exact):
// c - e in [low, low + 1) and c + e in [high, high + 1) cells, worked out in double and
// narrowed by a margin well above the rounding of c - e, c + e and of the float ends.
void KeptAxis(int low, int high, float e, float size, float& from, float& to) {
  const double s = size;
  const double lo = std::max(low * s + e, high * s - e);
  const double hi = std::min((low + 1) * s + e, (high + 1) * s - e);
  const double margin = (std::abs(lo) + std::abs(hi) + double(e) + s) * 0x1p-20;
  from = float(lo + margin);
  to = float(hi - margin);
}

}  // namespace

ColliderGrid::CentreRange ColliderGrid::KeptCentres(const Span& span,
                                                    const glm::vec3& extents) const {
  CentreRange r;
  if (!span.exact || !(inverseCell_ > 0.0f) || !std::isfinite(extents.x) ||
      !std::isfinite(extents.z) || extents.x < 0.0f || extents.z < 0.0f)
    return r;
  KeptAxis(span.x0, span.x1, extents.x, cellSize_, r.x0, r.x1);
  KeptAxis(span.z0, span.z1, extents.z, cellSize_, r.z0, r.z1);
  if (!(r.x0 <= r.x1 && r.z0 <= r.z1)) return CentreRange{};
  return r;
}

void ColliderGrid::Replace(std::uint32_t id, const Bounds& bounds, Span& span) {
  Span next = SpanOf(bounds);
  if (span.placed && span.wide == next.wide &&
      (next.wide ||
       (span.x0 == next.x0 && span.z0 == next.z0 && span.x1 == next.x1 && span.z1 == next.z1)))
    return;
  Remove(id, span);
  next.placed = true;
  next.exact = !next.wide && ExactCell(next.x0) && ExactCell(next.x1) && ExactCell(next.z0) &&
               ExactCell(next.z1);
  span = next;
  if (span.wide) {
    wide_.push_back(id);
    return;
  }
  for (int x = span.x0; x <= span.x1; ++x)
    for (int z = span.z0; z <= span.z1; ++z) cells_.At(Key(x, z)).push_back(id);
}

void ColliderGrid::Remove(std::uint32_t id, Span& span) {
  if (!span.placed) return;
  if (span.wide) {
    Erase(wide_, id);
  } else {
    for (int x = span.x0; x <= span.x1; ++x)
      for (int z = span.z0; z <= span.z1; ++z) {
        auto it = cells_.map.find(Key(x, z));
        if (it == cells_.map.end()) continue;
        Erase(it->second, id);
        if (it->second.empty()) cells_.Drop(it);
      }
  }
  span = Span{};
}

}  // namespace engine
