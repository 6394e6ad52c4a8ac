/*
 * Builds one tween from the component's fields and steers it through a stored handle. Play,
 * Restart and Rewind go through EnsureTween, which calls MakeTween only when that handle is
 * inactive, so field changes have no effect on a tween that is still live. Pause and OnDestroy use
 * the handle as it is and never make a tween.
 */
#include "engine/tween/tween_animation.h"

#include "engine/assets/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine {

void TweenAnimation::Start() {
  if (tween_.IsActive()) return;  // Play or Rewind came first
  // A new tween starts unpaused, so making it is enough to play it.
  if (autoPlay)
    EnsureTween();
  else
    Rewind();
}

void TweenAnimation::OnDestroy() {
  tween_.Kill();
}

void TweenAnimation::Play() {
  EnsureTween().Play();
}

void TweenAnimation::Restart() {
  EnsureTween().Restart();
}

void TweenAnimation::Rewind() {
  EnsureTween().Rewind();
}

void TweenAnimation::Pause() {
  tween_.Pause();
}

Tween TweenAnimation::EnsureTween() {
  // After a failed MakeTween the handle stays inactive, so the next call tries again.
  if (!tween_.IsActive()) tween_ = MakeTween();
  return tween_;
}

Tween TweenAnimation::MakeTween() {
  Transform* tf = target ? target.Get() : transform();
  if (!tf) return Tween();
  auto& tweens = TweenManager::Get();
  // A relative end is fixed against the value the target has now.
  auto endFrom = [this](const glm::vec3& now) { return relative ? now + endValue : endValue; };
  // With `relative`, alpha 0.25 and endValue.x 0.5 give an end of 0.75.
  auto endFromFloat = [this](float now) { return relative ? now + endValue.x : endValue.x; };
  Tween t;
  switch (kind) {
    case TweenAnimationKind::Move:
      t = tweens.DoMove(tf, endFrom(tf->position()), duration);
      break;
    case TweenAnimationKind::LocalMove:
      t = tweens.DoLocalMove(tf, endFrom(tf->localPosition()), duration);
      break;
    case TweenAnimationKind::Rotate:
      // The manager takes the short way round: a relative 270 from 0 turns by -90.
      t = tweens.DoRotate(tf, endFrom(tf->eulerAngles()), duration);
      break;
    case TweenAnimationKind::LocalRotate:
      t = tweens.DoLocalRotate(tf, endFrom(tf->localEulerAngles()), duration);
      break;
    case TweenAnimationKind::Scale:
      t = tweens.DoScale(tf, endFrom(tf->localScale()), duration);
      break;
    case TweenAnimationKind::Fade: {
      Ref<Graphic> graphic = tf->gameObject()->GetComponent<Graphic>();
      if (!graphic) return Tween();
      // The graphic may go while its object lives, so both lambdas test it on each call.
      t = tweens.DoFloat([graphic] { return graphic ? graphic->color.a : 0.0f; },
                         [graphic](float a) {
                           if (graphic) graphic->color.a = a;
                         },
                         endFromFloat(graphic->color.a), duration, tf->gameObject());
      break;
    }
    case TweenAnimationKind::Fill: {
      Ref<Image> image = tf->gameObject()->GetComponent<Image>();
      if (!image) return Tween();
      t = tweens.DoFloat([image] { return image ? image->fillAmount : 0.0f; },
                         [image](float v) {
                           if (image) image->fillAmount = v;
                         },
                         endFromFloat(image->fillAmount), duration, tf->gameObject());
      break;
    }
  }
  // Without auto-kill a completed tween stays active, so Restart reuses it instead of adding a
  // relative offset again. The link covers this component's object, which may differ from the
  // target's.
  return t.SetEase(ease)
      .SetLoops(loops, loopType)
      .SetDelay(delay)
      .SetUpdate(ignoreTimeScale)
      .SetAutoKill(false)
      .SetLink(gameObject());
}

void RegisterTweenComponents() {
  ComponentRegistry::Instance().Register<TweenAnimation>();
}

}  // namespace engine
