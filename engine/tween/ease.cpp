/*
 * Computes eased progress by pure float arithmetic, with no state between calls. EaseValueOf picks
 * a formula by enum value; In shapes start slowly, Out shapes mirror them, and InOut shapes join
 * two half-size pieces at t = 0.5. Inputs are not clamped in general, so callers should pass 0..1.
 * The inline EaseValue in the header repeats the OutQuad and Linear arithmetic, so a change to
 * either must be made in both places.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutFactor = 1.525f;
constexpr float kElasticAmplitude = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;

float Pow2(float x) {
  return std::exp2(x);
}

// The phase shift that makes the elastic wave start at zero; the amplitude is above 1, so the
// shift follows from it rather than the quarter-period fallback.
float ElasticShift(float period) {
  return period / kTwoPi * std::asin(1.0f / kElasticAmplitude);
}

float InElastic(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float s = ElasticShift(kElasticPeriod);
  // u runs from -1 to 0 while the envelope grows from 1/1024 to 1. At u = 0 the sine is
  // -1/amplitude, so the negated product arrives at 1.
  const float u = t - 1.0f;
  return -(kElasticAmplitude * Pow2(10.0f * u) * std::sin((u - s) * kTwoPi / kElasticPeriod));
}

float OutElastic(float t) {
  if (t <= 0.0f) return 0.0f;
  // The decaying wave still has a small remainder at t = 1, so the end value is returned outright.
  if (t >= 1.0f) return 1.0f;
  const float s = ElasticShift(kElasticPeriod);
  return kElasticAmplitude * Pow2(-10.0f * t) * std::sin((t - s) * kTwoPi / kElasticPeriod) + 1.0f;
}

float InOutElastic(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float s = ElasticShift(kElasticInOutPeriod);
  // The halves meet at u = 0, where amplitude times wave is -1: the first gives -0.5 * -1 = 0.5,
  // the second 0.5 * -1 + 1 = 0.5.
  const float u = t * 2.0f - 1.0f;
  const float wave = std::sin((u - s) * kTwoPi / kElasticInOutPeriod);
  if (u < 0.0f) return -0.5f * kElasticAmplitude * Pow2(10.0f * u) * wave;
  return 0.5f * kElasticAmplitude * Pow2(-10.0f * u) * wave + 1.0f;
}

float OutBounce(float t) {
  // k is 2.75 squared, so the first parabola reaches exactly 1 at t = 1/2.75. Each later arc is
  // centred on its own low point and lifted to touch 1 at both ends: the second is 0.5/2.75 wide
  // on each side, giving 0.25 + 0.75 = 1.
  constexpr float k = 7.5625f;
  if (t < 1.0f / 2.75f) return k * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return k * t * t + 0.984375f;
}

float InBounce(float t) {
  // Runs OutBounce backwards in both time and value; InBounce(0.25) is 1 - OutBounce(0.75).
  return 1.0f - OutBounce(1.0f - t);
}

float InOutBounce(float t) {
  if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
  return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
}

float InBack(float t, float s) {
  // Negative while t is below s / (s + 1), about 0.63 for the standard overshoot, which makes the
  // pull backwards.
  return t * t * ((s + 1.0f) * t - s);
}

float OutBack(float t, float s) {
  const float u = t - 1.0f;
  return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

float InOutBack(float t) {
  // The larger overshoot makes up for halving each side: the dip is about 0.2 before the factor
  // 0.5 and 0.1 after it, as deep as in InBack.
  const float s = kBackOvershoot * kBackInOutFactor;
  const float u = t * 2.0f;
  if (u < 1.0f) return 0.5f * InBack(u, s);
  const float v = u - 2.0f;
  return 0.5f * (v * v * ((s + 1.0f) * v + s) + 2.0f);
}

// Power eases (Quad .. Quint) share one shape with a different exponent.
float IntPow(float x, int n) {
  // Needs n of at least 1; a smaller n skips the loop and returns x.
  float r = x;
  for (int i = 1; i < n; ++i) r *= x;
  return r;
}
float InPow(float t, int n) {
  return IntPow(t, n);
}
float OutPow(float t, int n) {
  // An even power of t - 1 is positive and must be flipped, an odd one is not. At t = 0.5, n = 2
  // gives -(0.25 - 1) = 0.75 and n = 3 gives -0.125 + 1 = 0.875.
  const float sign = (n % 2 == 0) ? -1.0f : 1.0f;
  return sign * (IntPow(t - 1.0f, n) + sign);
}
float InOutPow(float t, int n) {
  const float u = t * 2.0f;
  if (u < 1.0f) return 0.5f * IntPow(u, n);
  // The first half turned about its midpoint: for t = 0.75 and n = 2, u is 1.5 and the result 1 -
  // 0.5 * 0.25 = 0.875.
  return 1.0f - 0.5f * IntPow(2.0f - u, n);
}

float InExpo(float t) {
  // The exponential is 1/1024 at t = 0, not zero, so the start is set by hand; OutExpo does the
  // same at its end.
  return t <= 0.0f ? 0.0f : Pow2(10.0f * (t - 1.0f));
}
float OutExpo(float t) {
  return t >= 1.0f ? 1.0f : 1.0f - Pow2(-10.0f * t);
}
float InOutExpo(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float u = t * 2.0f;
  if (u < 1.0f) return 0.5f * Pow2(10.0f * (u - 1.0f));
  return 0.5f * (2.0f - Pow2(-10.0f * (u - 1.0f)));
}

float InCirc(float t) {
  // fmax keeps the root real when t lies slightly outside the range; t = 1.1 gives 1 rather than
  // NaN.
  return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
}
float OutCirc(float t) {
  const float u = t - 1.0f;
  return std::sqrt(std::fmax(0.0f, 1.0f - u * u));
}
float InOutCirc(float t) {
  const float u = t * 2.0f;
  if (u < 1.0f) return -0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - u * u)) - 1.0f);
  const float v = u - 2.0f;
  return 0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - v * v)) + 1.0f);
}

}  // namespace

float EaseValueOf(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad:
      return InPow(t, 2);
    case Ease::Unset:
    case Ease::OutQuad:
      return OutPow(t, 2);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return OutPow(t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return OutPow(t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InQuint:
      return InPow(t, 5);
    case Ease::OutQuint:
      return OutPow(t, 5);
    case Ease::InOutQuint:
      return InOutPow(t, 5);
    case Ease::InExpo:
      return InExpo(t);
    case Ease::OutExpo:
      return OutExpo(t);
    case Ease::InOutExpo:
      return InOutExpo(t);
    case Ease::InCirc:
      return InCirc(t);
    case Ease::OutCirc:
      return OutCirc(t);
    case Ease::InOutCirc:
      return InOutCirc(t);
    case Ease::InElastic:
      return InElastic(t);
    case Ease::OutElastic:
      return OutElastic(t);
    case Ease::InOutElastic:
      return InOutElastic(t);
    case Ease::InBack:
      return InBack(t, kBackOvershoot);
    case Ease::OutBack:
      return OutBack(t, kBackOvershoot);
    case Ease::InOutBack:
      return InOutBack(t);
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOutBounce(t);
  }
  // Reached only by a value outside the enum, such as a cast integer, which then eases linearly.
  return t;
}

}  // namespace engine
