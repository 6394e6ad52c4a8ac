#pragma once
// Easing curves of value tweens: the classic Penner set, evaluated on normalised time.
// Every ease maps 0 to 0 and 1 to 1; Back and Elastic overshoot in between. Scene files name
// eases by their enum names ("OutQuad", "Linear", ...). `Unset` stands for the default ease
// (OutQuad), so records can leave the choice to the tween.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/base/enum_traits.h"

namespace engine {

enum class Ease : std::int32_t {
  Unset,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The ease a tween uses when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for normalised time t (0..1) by the full table of eases. O(1).
float EaseValueOf(Ease ease, float t);

// Eased progress for normalised time t (0..1). Unset evaluates as the default ease. O(1).
// The default and Linear, which nearly every tween uses, are worked out here, without a call,
// rounding exactly as EaseValueOf does.
inline float EaseValue(Ease ease, float t) {
  if (ease == Ease::OutQuad || ease == Ease::Unset) {
    const float u = t - 1.0f;
    return -1.0f * (u * u + -1.0f);
  }
  if (ease == Ease::Linear) return t;
  return EaseValueOf(ease, t);
}

template <>
struct EnumTraits<Ease> {
  static constexpr std::array<std::pair<std::string_view, Ease>, 32> entries{{
      {"Unset", Ease::Unset},           {"Linear", Ease::Linear},
      {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
      {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},
      {"OutQuad", Ease::OutQuad},       {"InOutQuad", Ease::InOutQuad},
      {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
      {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},
      {"OutQuart", Ease::OutQuart},     {"InOutQuart", Ease::InOutQuart},
      {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},
      {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},
      {"OutExpo", Ease::OutExpo},       {"InOutExpo", Ease::InOutExpo},
      {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
      {"InOutCirc", Ease::InOutCirc},   {"InElastic", Ease::InElastic},
      {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
      {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
      {"InOutBack", Ease::InOutBack},   {"InBounce", Ease::InBounce},
      {"OutBounce", Ease::OutBounce},   {"InOutBounce", Ease::InOutBounce},
  }};
};

}  // namespace engine
