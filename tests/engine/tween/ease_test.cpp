// Eases: the ends, known values in between, overshoot, symmetry, names in scene files.
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "engine/assets/field_codec.h"

using engine::Ease;
using engine::EaseValue;

namespace {

// Runs the ease functions over sampled times and checks their ends, shapes and names. AllEases
// reads the enum's own name table, so an ease entered there joins the sweeping tests with no edit
// here, while the tables of known values and mirrored pairs are kept by hand. Overshoots splits
// the sweep into eases that must leave the range 0 to 1 and eases that must stay in it. The tests
// share no state and can run in any order.
std::vector<Ease> AllEases() {
  std::vector<Ease> all;
  for (auto& [name, e] : engine::EnumTraits<Ease>::entries) all.push_back(e);
  return all;
}

// A hand-kept list: an ease not named here is held to the range 0 to 1 by
// OnlyBackAndElasticLeaveTheUnitRange, so a new ease that overshoots has to be added.
bool Overshoots(Ease e) {
  switch (e) {
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
      return true;
    default:
      return false;
  }
}

// Comparing bit patterns is stricter than comparing floats, since it tells 0.0 from -0.0. The
// bytes are copied with memcpy because reading a float through an integer pointer breaks the
// aliasing rules.
std::uint32_t Bits(float v) {
  std::uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

std::string NameOf(Ease e) {
  return std::string(engine::EnumName(e));
}

}  // namespace

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (Ease e : AllEases()) {
    EXPECT_FLOAT_EQ(EaseValue(e, 0.0f), 0.0f) << NameOf(e);
    EXPECT_FLOAT_EQ(EaseValue(e, 1.0f), 1.0f) << NameOf(e);
  }
}

// The eases worked out inline answer to the bit as the table does: a tween's path must not
// depend on which of the two computed it.
TEST(EaseTest, InlineEasesMatchTheTableToTheBit) {
  for (Ease e : AllEases())
    for (int i = 0; i <= 1000; ++i) {
      // Both functions get this same t, so rounding in the division cannot make them differ. The
      // assert ends the test at the first mismatch instead of printing up to 1001 failures per
      // ease.
      const float t = float(i) / 1000.0f;
      ASSERT_EQ(Bits(EaseValue(e, t)), Bits(engine::EaseValueOf(e, t)))
          << NameOf(e) << " at " << t;
    }
}

TEST(EaseTest, KnownValuesInBetween) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The InOut rows follow from the In rows on doubled time: InOutCubic at 0.25 is 0.5^3 / 2 =
  // 0.0625, and in the second half InOutQuart at 0.75 is 1 - 0.5^4 / 2 = 0.96875. InBounce at 0.5
  // is 1 - 0.765625 = 0.234375.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 0.2928932f},  // 1 - cos(pi/4)
      {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.75f, 0.96875f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InExpo, 0.5f, 0.03125f},  // 2^-5
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 0.1339746f},  // 1 - sqrt(0.75)
      {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::InOutCirc, 0.25f, 0.0669873f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f},  // overshoot 1.70158 x 1.525
      {Ease::OutElastic, 0.1f, 1.8461398f},   // period 0.3, amplitude 1.70158
      {Ease::OutElastic, 0.25f, 0.7008444f},
      {Ease::InElastic, 0.9f, 0.3461398f},
      {Ease::InOutElastic, 0.25f, 0.0257967f},  // period 0.45
      {Ease::InOutElastic, 0.75f, 1.0018578f},
      {Ease::OutBounce, 0.2f, 0.3025f},      // 7.5625 t^2 below 1/2.75
      {Ease::OutBounce, 0.5f, 0.765625f},    // second arc
      {Ease::OutBounce, 0.8f, 0.94f},        // third arc
      {Ease::OutBounce, 0.95f, 0.9845313f},  // last arc
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::Unset, 0.5f, 0.75f},  // the default ease
  };
  for (const Case& c : cases)
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 2e-6f) << NameOf(c.ease) << " at " << c.t;
}

TEST(EaseTest, OnlyBackAndElasticLeaveTheUnitRange) {
  for (Ease e : AllEases()) {
    // Starting from 0 and 1 rather than from the first sample means these two move only when a
    // value leaves the unit range.
    float low = 0.0f;
    float high = 1.0f;
    for (int i = 0; i <= 1000; ++i) {
      const float v = EaseValue(e, static_cast<float>(i) / 1000.0f);
      low = std::min(low, v);
      high = std::max(high, v);
    }
    if (Overshoots(e)) {
      // Either side is enough, because an In ease may only dip below 0 and an Out ease only pass
      // 1. The margin of 0.01 keeps rounding from counting as overshoot.
      EXPECT_TRUE(low < -0.01f || high > 1.01f) << NameOf(e);
    } else {
      EXPECT_GE(low, -1e-6f) << NameOf(e);
      EXPECT_LE(high, 1.0f + 1e-6f) << NameOf(e);
    }
  }
  // Which side overshoots: In eases dip below the start, Out eases run past the end.
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);
  EXPECT_LT(EaseValue(Ease::InElastic, 0.85f), 0.0f);
  EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(EaseTest, InOutEasesAreSymmetricAboutTheMiddle) {
  for (Ease e : AllEases()) {
    const std::string name = NameOf(e);
    // Searching backwards from position 0 can match only at the start of the name, so this is a
    // prefix test.
    if (name.rfind("InOut", 0) != 0) continue;
    // The known values show it: 0.0257967 at 0.25 and 1.0018578 at 0.75 add up to about 1.0277,
    // not 1.
    if (e == Ease::InOutElastic) {  // its wave is shifted, so only the middle is fixed
      EXPECT_NEAR(EaseValue(e, 0.5f), 0.5f, 1e-5f);
      continue;
    }
    EXPECT_NEAR(EaseValue(e, 0.5f), 0.5f, 1e-5f) << name;
    // Symmetry about the middle means the values at t and 1 - t add up to 1, as with InOutQuad:
    // 0.125 at 0.25 and 0.875 at 0.75.
    for (float t : {0.1f, 0.3f, 0.45f})
      EXPECT_NEAR(EaseValue(e, t) + EaseValue(e, 1.0f - t), 1.0f, 1e-5f) << name << " at " << t;
  }
}

TEST(EaseTest, InIsTheMirrorOfOut) {
  // The elastic pair does not belong here: InElastic at 0.9 is 0.3461398, but 1 - OutElastic at
  // 0.1 is -0.8461398.
  const std::pair<Ease, Ease> pairs[] = {
      {Ease::InSine, Ease::OutSine},     {Ease::InQuad, Ease::OutQuad},
      {Ease::InCubic, Ease::OutCubic},   {Ease::InQuart, Ease::OutQuart},
      {Ease::InQuint, Ease::OutQuint},   {Ease::InExpo, Ease::OutExpo},
      {Ease::InCirc, Ease::OutCirc},     {Ease::InBack, Ease::OutBack},
      {Ease::InBounce, Ease::OutBounce},
  };
  for (auto [in, out] : pairs)
    for (float t : {0.1f, 0.4f, 0.7f})
      EXPECT_NEAR(EaseValue(in, t), 1.0f - EaseValue(out, 1.0f - t), 1e-5f) << NameOf(in);
}

TEST(EaseTest, SceneFilesNameEveryEaseOnce) {
  std::set<std::string> names;
  std::set<int> values;
  for (auto& [name, e] : engine::EnumTraits<Ease>::entries) {
    names.insert(std::string(name));
    values.insert(static_cast<int>(e));
  }
  EXPECT_EQ(names.size(), engine::EnumTraits<Ease>::entries.size());
  // Counts on the values running from 0 without gaps and on InOutBounce being the last one. An
  // ease added after it must become the new bound here.
  EXPECT_EQ(values.size(), static_cast<std::size_t>(Ease::InOutBounce) + 1);

  engine::ReadContext ctx;
  // Starts as a different ease, so the check below passes only if Read really stored the value.
  Ease read = Ease::Linear;
  ASSERT_TRUE(engine::Codec<Ease>::Read(engine::Json("InOutBack"), read, ctx));
  EXPECT_EQ(read, Ease::InOutBack);
  EXPECT_FALSE(engine::Codec<Ease>::Read(engine::Json("OutQuadratic"), read, ctx));
  EXPECT_NE(ctx.error.find("OutQuadratic"), std::string::npos);
}
