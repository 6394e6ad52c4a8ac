/*
 * Builds two-key curves and evaluates a curve of any length by finding the segment around a time
 * and blending its end values and slopes. The search halves the key list, so it depends on keys in
 * rising time order.
 */
#include "engine/tween/animation_curve.h"

#include <algorithm>

namespace engine {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Two keys at the same time would divide by zero, so their slope is 0.
  const float slope = (t1 != t0) ? (v1 - v0) / (t1 - t0) : 0.0f;
  AnimationCurve c;
  c.keys = {{t0, v0, slope, slope}, {t1, v1, slope, slope}};
  return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  AnimationCurve c;
  c.keys = {{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}};
  return c;
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  // With the ends handled here, the search below lands between two keys, and both `it - 1` and
  // `it` exist.
  if (time >= keys.back().time) return keys.back().value;
  // First key strictly after `time`; the segment is [it - 1, it].
  auto it = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(it - 1);
  const Keyframe& b = *it;
  const float span = b.time - a.time;
  // Ordered keys give a.time <= time < b.time and a positive span; this stops unordered ones from
  // dividing by zero or a negative length.
  if (span <= 0.0f) return b.value;
  const float u = (time - a.time) / span;
  const float u2 = u * u;
  const float u3 = u2 * u;
  // Halfway, at u = 0.5, the two values weigh 0.5 each and the tangents 0.125 and -0.125.
  const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
  const float h10 = u3 - 2.0f * u2 + u;
  const float h01 = -2.0f * u3 + 3.0f * u2;
  const float h11 = u3 - u2;
  // Tangents are slopes per unit of time, so they scale with the segment's length.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
