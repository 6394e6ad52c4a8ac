#pragma once
// A key-frame curve (custom ease): keys with time, value and in/out tangents, evaluated by
// cubic Hermite interpolation between neighbouring keys. Before the first key the curve holds
// the first value, after the last key the last value. Used as a tween's ease, a curve is read
// at normalised time 0..1. Scene files describe it as {"keys": [{"time": 0, "value": 0,
// "inTangent": 0, "outTangent": 2}, ...]}; keys must be in rising time order.
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at this key
  float outTangent = 0.0f;  // slope leaving this key

  template <class F>
  static void Describe(F& f) {
    f.Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
  }
};

class AnimationCurve {
 public:
  std::vector<Keyframe> keys;

  template <class F>
  static void Describe(F& f) {
    f.Field("keys", &AnimationCurve::keys);
  }

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // A smooth step from (t0, v0) to (t1, v1) with flat ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // The curve's value at `time`; 0 for a curve without keys. O(log keys).
  float Evaluate(float time) const;
  bool empty() const { return keys.empty(); }
};

}  // namespace engine
