// Key-frame curves: Hermite segments, tangents as slopes per unit of time, the ends held,
// and the curve read from a scene-file field.
#include "engine/tween/animation_curve.h"

#include <gtest/gtest.h>

#include "engine/assets/fields.h"

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsBetweenKeys) {
  struct Case {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
  };
  AnimationCurve hill;  // up to 2 at the middle, back to 1, flat tangents
  hill.keys = {{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
  AnimationCurve steep;  // leaves the first key with slope 3, arrives flat
  steep.keys = {{0.0f, 0.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
  const Case cases[] = {
      {"flat ends: smooth step", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"flat ends: middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      {"straight line", AnimationCurve::Linear(0, 0, 1, 1), 0.3f, 0.3f},
      {"tangents scale with a longer segment", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1.0f},
      {"first segment of three keys", hill, 0.25f, 1.0f},
      {"on a middle key", hill, 0.5f, 2.0f},
      {"second segment", hill, 0.75f, 1.5f},
      // h00*0 + h10*3 + h01*1 at u = 0.5: 0.125 x 3 + 0.5
      {"out tangent", steep, 0.5f, 0.875f},
      {"before the first key holds its value", hill, -1.0f, 0.0f},
      {"after the last key holds its value", hill, 3.0f, 1.0f},
      {"no keys", AnimationCurve{}, 0.5f, 0.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurveTest, ReadsFromASceneFileField) {
  const auto doc = engine::Json::parse(R"({"keys": [
      {"time": 0, "value": 0, "inTangent": 0, "outTangent": 2},
      {"time": 1, "value": 1, "inTangent": 0.5, "outTangent": 0}]})");
  AnimationCurve curve;
  engine::ReadContext ctx;
  ASSERT_TRUE(engine::Codec<AnimationCurve>::Read(doc, curve, ctx)) << ctx.error;
  ASSERT_EQ(curve.keys.size(), 2u);
  EXPECT_EQ(curve.keys[0].outTangent, 2.0f);
  EXPECT_EQ(curve.keys[1].inTangent, 0.5f);
  engine::WriteContext w;
  EXPECT_EQ(engine::Codec<AnimationCurve>::Write(curve, w), doc);

  AnimationCurve untouched = AnimationCurve::Linear(0, 0, 1, 1);
  const auto bad = engine::Json::parse(R"({"keys": [{"time": "soon", "value": 0}]})");
  EXPECT_FALSE(engine::Codec<AnimationCurve>::Read(bad, untouched, ctx));
  EXPECT_EQ(untouched.keys.size(), 2u);
}
