#include "engine/physics/world_shape.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {
namespace {

constexpr float kTiny = 1e-6f;

glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
  glm::vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  if (len2 < kTiny * kTiny) return a;
  float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
  float len = glm::length(v);
  return len > kTiny ? v / len : fallback;
}

float BoxDistanceLocal(const glm::vec3& p, const glm::vec3& half) {
  glm::vec3 q = glm::abs(p) - half;
  float outside = glm::length(glm::max(q, glm::vec3(0.0f)));
  float inside = std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
  return outside + inside;
}

glm::vec3 BoxNormalLocal(const glm::vec3& p, const glm::vec3& half) {
  glm::vec3 q = glm::abs(p) - half;
  if (q.x > 0.0f || q.y > 0.0f || q.z > 0.0f)
    return SafeNormalize(p - glm::clamp(p, -half, half), glm::vec3(0.0f, 1.0f, 0.0f));
  // Inside: the face nearest to the point.
  int axis = (q.x >= q.y && q.x >= q.z) ? 0 : (q.y >= q.z ? 1 : 2);
  glm::vec3 n(0.0f);
  n[axis] = p[axis] < 0.0f ? -1.0f : 1.0f;
  return n;
}

// Signed distances to one shape for the many points of a segment search: the arithmetic of
// WorldShape::Distance, with the box's turn into local space taken once instead of per point.
struct BoxField {
  explicit BoxField(const WorldShape& box)
      : toLocal(glm::transpose(box.axes)), center(box.center), half(box.half) {}
  float operator()(const glm::vec3& p) const {
    return BoxDistanceLocal(toLocal * (p - center), half);
  }
  glm::mat3 toLocal;
  glm::vec3 center, half;
};

struct CapsuleField {
  explicit CapsuleField(const WorldShape& capsule)
      : a(capsule.a), b(capsule.b), radius(capsule.radius) {}
  float operator()(const glm::vec3& p) const {
    return glm::length(p - ClosestOnSegment(a, b, p)) - radius;
  }
  glm::vec3 a, b;
  float radius;
};

// The distance of a convex shape is convex along a segment, so a golden-section search
// finds the segment point nearest to (or deepest in) the other shape. The search keeps the
// bracket [lo, hi] with its two inner points x1 < x2; each step drops the side of the higher
// point.
constexpr float kGolden = 0.6180339887f;
constexpr int kSearchSteps = 40;

struct Bracket {
  float lo = 0.0f, hi = 1.0f;
  float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
  // The distance at x1 is no higher than at x2: the minimum lies in [lo, x2].
  void KeepLow() {
    hi = x2, x2 = x1;
    x1 = hi - kGolden * (hi - lo);
  }
  void KeepHigh() {
    lo = x1, x1 = x2;
    x2 = lo + kGolden * (hi - lo);
  }
  float Middle() const { return (lo + hi) * 0.5f; }
};

// The search ends on the middle of its last bracket; the ends are checked too (the search
// keeps the interior, an end may be lower).
template <class Field>
float NearestOfMiddleAndEnds(const glm::vec3& a, const glm::vec3& b, float middle,
                             const Field& distance) {
  float best = middle, bestValue = distance(a + (b - a) * middle);
  for (float end : {0.0f, 1.0f}) {
    float v = distance(a + (b - a) * end);
    if (v < bestValue) best = end, bestValue = v;
  }
  return best;
}

template <class Field>
float NearestParameter(const glm::vec3& a, const glm::vec3& b, const Field& distance) {
  if (glm::dot(b - a, b - a) < kTiny * kTiny) return 0.0f;
  Bracket k;
  float f1 = distance(a + (b - a) * k.x1), f2 = distance(a + (b - a) * k.x2);
  for (int i = 0; i < kSearchSteps; ++i) {
    if (f1 <= f2) {
      k.KeepLow();
      f2 = f1;
      f1 = distance(a + (b - a) * k.x1);
    } else {
      k.KeepHigh();
      f1 = f2;
      f2 = distance(a + (b - a) * k.x2);
    }
  }
  return NearestOfMiddleAndEnds(a, b, k.Middle(), distance);
}

// The same search for a distance that never falls from a to b, as computed in floating
// point: every comparison of a lower point with a higher one then finds it no higher, so the
// bracket shrinks towards a alone and the field is asked only at its middle and the ends.
// Nothing when the inner points ever cross (the comparison would then be the field's).
template <class Field>
std::optional<float> RisingParameter(const glm::vec3& a, const glm::vec3& b,
                                     const Field& distance) {
  if (glm::dot(b - a, b - a) < kTiny * kTiny) return 0.0f;
  Bracket k;
  for (int i = 0; i < kSearchSteps; ++i) {
    if (k.x1 > k.x2) return std::nullopt;
    k.KeepLow();
  }
  return NearestOfMiddleAndEnds(a, b, k.Middle(), distance);
}

// True when the box's distance along the capsule's core never falls from a to b in floating
// point: the box is unturned (its turn into local space is exact), the core is upright with a
// at the bottom (x and z stay put, y only rises) and a lies above the plane of the box's top
// face. Along the core only the height over that plane grows, and each step of the distance
// (difference, square, sum, root) rounds monotonically.
bool RisesAlongCore(const WorldShape& capsule, const WorldShape& box) {
  if (!(box.axes == glm::mat3(1.0f)) || capsule.a.x != capsule.b.x || capsule.a.z != capsule.b.z ||
      !(capsule.a.y <= capsule.b.y))
    return false;
  const glm::vec3 local = glm::transpose(box.axes) * (capsule.a - box.center);
  return local.y > 0.0f && std::abs(local.y) - box.half.y > 0.0f;
}

ShapeContact ContactAt(const WorldShape& capsule, const WorldShape& other, float t) {
  glm::vec3 p = capsule.a + (capsule.b - capsule.a) * t;
  float d = other.Distance(p);
  ShapeContact c;
  c.normal = other.Normal(p);
  c.depth = capsule.radius - d;
  c.point = p - c.normal * d;
  return c;
}

ShapeContact SearchedCapsuleAgainst(const WorldShape& capsule, const WorldShape& other) {
  float t = other.kind == WorldShape::Kind::Box
                ? NearestParameter(capsule.a, capsule.b, BoxField(other))
                : NearestParameter(capsule.a, capsule.b, CapsuleField(other));
  return ContactAt(capsule, other, t);
}

// A character standing on the floor meets the floor's top face every step: the search's
// outcome is known there without asking the box at every point.
ShapeContact CapsuleAgainst(const WorldShape& capsule, const WorldShape& other) {
  if (other.kind == WorldShape::Kind::Box && RisesAlongCore(capsule, other))
    if (std::optional<float> t = RisingParameter(capsule.a, capsule.b, BoxField(other)))
      return ContactAt(capsule, other, *t);
  return SearchedCapsuleAgainst(capsule, other);
}

float ProjectedRadius(const WorldShape& box, const glm::vec3& axis) {
  return box.half.x * std::abs(glm::dot(box.axes[0], axis)) +
         box.half.y * std::abs(glm::dot(box.axes[1], axis)) +
         box.half.z * std::abs(glm::dot(box.axes[2], axis));
}

glm::vec3 ClosestOnBox(const WorldShape& box, const glm::vec3& p) {
  glm::vec3 local = glm::transpose(box.axes) * (p - box.center);
  return box.center + box.axes * glm::clamp(local, -box.half, box.half);
}

// How far the boxes overlap along `axis` (unnormalised; nothing when it is too short to be
// a direction), and that unit axis.
bool OverlapAlong(const WorldShape& first, const WorldShape& second, const glm::vec3& between,
                  glm::vec3& axis, float& overlap) {
  float len = glm::length(axis);
  if (len < 1e-4f) return false;
  axis /= len;
  overlap = ProjectedRadius(first, axis) + ProjectedRadius(second, axis) -
            std::abs(glm::dot(between, axis));
  return true;
}

// Calls fn(axis) for the separating axes of two boxes, in a fixed order: the face normals of
// both and their edge crossings. fn returns false to stop.
template <class Fn>
void ForEachSeparatingAxis(const WorldShape& first, const WorldShape& second, Fn&& fn) {
  for (int i = 0; i < 3; ++i)
    if (!fn(first.axes[i])) return;
  for (int i = 0; i < 3; ++i)
    if (!fn(second.axes[i])) return;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!fn(glm::cross(first.axes[i], second.axes[j]))) return;
}

// True when the box is turned about the vertical only: its middle axis is up and the other
// two are level, unit and square to each other (within 1e-6, as turns come out of matrices).
bool TurnedAboutUpOnly(const WorldShape& box) {
  const glm::mat3& m = box.axes;
  if (!(m[1] == glm::vec3(0.0f, 1.0f, 0.0f)) || m[0].y != 0.0f || m[2].y != 0.0f) return false;
  return std::abs(glm::dot(m[0], m[2])) <= 1e-6f &&
         std::abs(glm::dot(m[0], m[0]) - 1.0f) <= 1e-6f &&
         std::abs(glm::dot(m[2], m[2]) - 1.0f) <= 1e-6f;
}

// How far every computed overlap of two such boxes may stray from the exact one, with room
// to spare: rounding and the boxes' slightly imperfect axes, both far below 1e-5 of the sizes
// and distances involved.
float OverlapMargin(const WorldShape& first, const WorldShape& second, const glm::vec3& between) {
  const glm::vec3 sizes = first.half + second.half + glm::abs(between);
  return 1e-4f * (1.0f + sizes.x + sizes.y + sizes.z);
}

// The least overlap is at most any one axis's: the first axis that separates the boxes by
// more than `tolerance` settles it, as the full contact would. Two boxes turned about the
// vertical only are settled by their six face axes: each edge crossing of theirs is either
// upright, and then overlaps bit for bit as the upright face axis does (the level axes add
// exact zeros), or level and square to a level face axis, and then overlaps as much as that
// one up to rounding; level face overlaps clear of the tolerance by more than that leave the
// answer to the face axes.
bool BoxesOverlap(const WorldShape& first, const WorldShape& second, float tolerance) {
  const glm::vec3 between = first.center - second.center;
  bool apart = false, settled = false;
  int face = 0;
  float leastLevel = INFINITY;
  ForEachSeparatingAxis(first, second, [&](glm::vec3 axis) {
    float overlap = 0.0f;
    const bool level = face % 3 != 1;  // a face axis other than each box's middle one
    if (OverlapAlong(first, second, between, axis, overlap)) {
      if (overlap < -tolerance) apart = true;
      if (level) leastLevel = std::min(leastLevel, overlap);
    } else if (level) {
      leastLevel = -INFINITY;
    }
    if (++face == 6 && !apart)
      settled = leastLevel >= OverlapMargin(first, second, between) - tolerance &&
                TurnedAboutUpOnly(first) && TurnedAboutUpOnly(second);
    return !apart && !settled;
  });
  return !apart;
}

// Separating axes: the axis of least overlap gives the push-out direction.
ShapeContact BoxAgainstBox(const WorldShape& first, const WorldShape& second) {
  const glm::vec3 between = first.center - second.center;
  ShapeContact best;
  best.depth = INFINITY;
  ForEachSeparatingAxis(first, second, [&](glm::vec3 axis) {
    float overlap = 0.0f;
    if (OverlapAlong(first, second, between, axis, overlap) && overlap < best.depth) {
      best.depth = overlap;
      best.normal = glm::dot(between, axis) < 0.0f ? -axis : axis;
    }
    return true;
  });
  glm::vec3 onSecond = ClosestOnBox(second, first.center);
  glm::vec3 onFirst = ClosestOnBox(first, onSecond);
  best.point = (onFirst + onSecond) * 0.5f;
  return best;
}

}  // namespace

WorldShape WorldShape::Sphere(const glm::vec3& center, float radius) {
  return Capsule(center, center, radius);
}

WorldShape WorldShape::Capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
  WorldShape s;
  s.kind = Kind::Capsule;
  s.a = a;
  s.b = b;
  s.radius = std::abs(radius);
  s.center = (a + b) * 0.5f;
  return s;
}

WorldShape WorldShape::Box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& half) {
  WorldShape s;
  s.kind = Kind::Box;
  s.center = center;
  s.axes = axes;
  s.half = glm::abs(half);
  return s;
}

Bounds WorldShape::bounds() const {
  if (kind == Kind::Capsule)
    return Bounds::FromMinMax(glm::min(a, b) - glm::vec3(radius),
                              glm::max(a, b) + glm::vec3(radius));
  glm::vec3 ext =
      glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
  return Bounds(center, ext * 2.0f);
}

float WorldShape::Distance(const glm::vec3& p) const {
  if (kind == Kind::Capsule) return glm::length(p - ClosestOnSegment(a, b, p)) - radius;
  return BoxDistanceLocal(glm::transpose(axes) * (p - center), half);
}

glm::vec3 WorldShape::Normal(const glm::vec3& p) const {
  if (kind == Kind::Capsule)
    return SafeNormalize(p - ClosestOnSegment(a, b, p), glm::vec3(0.0f, 1.0f, 0.0f));
  return axes * BoxNormalLocal(glm::transpose(axes) * (p - center), half);
}

WorldShape WorldShape::Moved(const glm::vec3& delta) const {
  WorldShape s = *this;
  s.a += delta;
  s.b += delta;
  s.center += delta;
  return s;
}

namespace {

template <class CapsuleTest>
ShapeContact ContactWith(const WorldShape& first, const WorldShape& second,
                         CapsuleTest&& capsuleAgainst) {
  if (first.kind == WorldShape::Kind::Capsule) return capsuleAgainst(first, second);
  if (second.kind == WorldShape::Kind::Capsule) {
    ShapeContact c = capsuleAgainst(second, first);
    c.normal = -c.normal;
    return c;
  }
  return BoxAgainstBox(first, second);
}

}  // namespace

bool SameShape(const WorldShape& x, const WorldShape& y) {
  return x.kind == y.kind && x.a == y.a && x.b == y.b && x.radius == y.radius &&
         x.center == y.center && x.axes == y.axes && x.half == y.half;
}

ShapeContact Contact(const WorldShape& first, const WorldShape& second) {
  return ContactWith(first, second, CapsuleAgainst);
}

ShapeContact SearchedContact(const WorldShape& first, const WorldShape& second) {
  return ContactWith(first, second, SearchedCapsuleAgainst);
}

namespace {

// True when an end of the capsule's core already lies within reach of `other`. The search of
// CapsuleAgainst settles on a point no farther than either end (it checks both), and r - d
// only grows as d shrinks, so this answers "overlaps" exactly as the full contact would, for
// two distance queries instead of the whole search.
bool EndWithin(const WorldShape& capsule, const WorldShape& other, float tolerance) {
  const glm::vec3 along = capsule.b - capsule.a;
  for (float end : {0.0f, 1.0f})
    if (capsule.radius - other.Distance(capsule.a + along * end) >= -tolerance) return true;
  return false;
}

}  // namespace

bool Overlaps(const WorldShape& first, const WorldShape& second, float tolerance) {
  if (first.kind == WorldShape::Kind::Capsule && EndWithin(first, second, tolerance)) return true;
  if (first.kind != WorldShape::Kind::Capsule && second.kind == WorldShape::Kind::Capsule &&
      EndWithin(second, first, tolerance))
    return true;
  if (first.kind == WorldShape::Kind::Box && second.kind == WorldShape::Kind::Box)
    return BoxesOverlap(first, second, tolerance);
  return Contact(first, second).depth >= -tolerance;
}

std::optional<RayHit> CastRay(const WorldShape& shape, const glm::vec3& origin,
                              const glm::vec3& direction, float maxDistance) {
  if (shape.Distance(origin) < 0.0f) return std::nullopt;
  // Sphere tracing: each step moves by the distance to the surface, which cannot overshoot.
  float t = 0.0f;
  for (int i = 0; i < 128 && t <= maxDistance; ++i) {
    glm::vec3 p = origin + direction * t;
    float d = shape.Distance(p);
    if (d < 1e-4f) return RayHit{t, p, shape.Normal(p)};
    t += d;
  }
  return std::nullopt;
}

}  // namespace engine
