#pragma once
// TweenAnimation: a tween set up in the editor (scene file) instead of code. It animates its
// target (another object's transform, or its own when `target` is empty) towards `endValue`.
//
// The tween is made at Start: with `autoPlay` it plays at once (after `delay`), otherwise it is
// made paused at its start value. It survives its own completion so it can be played again:
//  - Play() resumes it (a completed tween stays at its end until restarted or rewound);
//  - Restart() goes back to the start value and plays from there;
//  - Rewind() goes back to the start value and pauses.
// The start value is the target's value when the tween first reads it (its first update, or a
// Rewind before that). The tween dies with this component's object or with its target.
// Fade tweens the alpha of a Graphic on the target's object; Fill an Image's fillAmount; both
// read `endValue.x`.
#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>
#include <utility>

#include "engine/base/enum_traits.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

enum class TweenAnimationKind : std::int32_t {
  Move,
  LocalMove,
  Rotate,
  LocalRotate,
  Scale,
  Fade,
  Fill
};

template <>
struct EnumTraits<TweenAnimationKind> {
  static constexpr std::array<std::pair<std::string_view, TweenAnimationKind>, 7> entries{{
      {"Move", TweenAnimationKind::Move},
      {"LocalMove", TweenAnimationKind::LocalMove},
      {"Rotate", TweenAnimationKind::Rotate},
      {"LocalRotate", TweenAnimationKind::LocalRotate},
      {"Scale", TweenAnimationKind::Scale},
      {"Fade", TweenAnimationKind::Fade},
      {"Fill", TweenAnimationKind::Fill},
  }};
};

class TweenAnimation final : public Component {
 public:
  Ref<Transform> target;  // empty: this object
  TweenAnimationKind kind = TweenAnimationKind::Move;
  glm::vec3 endValue{0.0f};
  bool relative = false;  // endValue is an offset from the start value
  float duration = 1.0f;
  Ease ease = kDefaultEase;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  float delay = 0.0f;
  bool autoPlay = true;
  bool ignoreTimeScale = false;

  template <class F>
  static void Describe(F& f) {
    f.Field("target", &TweenAnimation::target)
        .Field("kind", &TweenAnimation::kind)
        .Field("endValue", &TweenAnimation::endValue)
        .Field("relative", &TweenAnimation::relative)
        .Field("duration", &TweenAnimation::duration)
        .Field("ease", &TweenAnimation::ease)
        .Field("loops", &TweenAnimation::loops)
        .Field("loopType", &TweenAnimation::loopType)
        .Field("delay", &TweenAnimation::delay)
        .Field("autoPlay", &TweenAnimation::autoPlay)
        .Field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale);
  }

  // Plays the tween (making it first if needed). O(1).
  void Play();
  // Back to the start value, playing from there (making the tween first if needed). O(1).
  void Restart();
  // Back to the start value, paused (making the tween first if needed). O(1).
  void Rewind();
  // Holds the tween where it is. O(1).
  void Pause();
  // True while the tween runs (not paused, not completed). O(1).
  bool IsPlaying() const { return tween_.IsPlaying(); }
  // The running tween (an inactive handle before Start or once the tween died).
  Tween tween() const { return tween_; }

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdates() const override { return false; }

 private:
  // The live tween, made now when there is none; inactive when the target is missing.
  Tween EnsureTween();
  Tween MakeTween();

  Tween tween_;
};

// Registers TweenAnimation with the component registry. Idempotent; O(1).
void RegisterTweenComponents();

}  // namespace engine
