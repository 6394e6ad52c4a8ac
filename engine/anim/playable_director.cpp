/*
 * Keeps the clock of a timeline as a two-state machine. Advance, run each frame for enabled
 * directors, moves the time forward and applies the wrap mode at the end, while Play, Pause and
 * Stop raise their events only when the state really changes.
 */
#include "engine/anim/playable_director.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/core/runtime.h"

namespace engine {

void PlayableDirector::SetTime(double seconds) {
  // A negative duration counts as 0 here, because std::clamp is undefined when the upper bound
  // lies below the lower.
  time_ = std::clamp(seconds, 0.0, std::max(duration, 0.0));
}

void PlayableDirector::Play() {
  if (state_ == PlayState::Playing) return;
  state_ = PlayState::Playing;
  ++playCount_;
  played.Invoke();
}

void PlayableDirector::Pause() {
  if (state_ == PlayState::Paused) return;
  state_ = PlayState::Paused;
  paused.Invoke();
}

void PlayableDirector::Stop() {
  const bool wasPlaying = state_ == PlayState::Playing;
  state_ = PlayState::Paused;
  time_ = 0.0;
  if (wasPlaying) stopped.Invoke();
}

void PlayableDirector::SetSpeed(double speed) {
  speed_ = std::isfinite(speed) ? std::max(speed, 0.0) : 0.0;
}

void PlayableDirector::Advance(double deltaTime) {
  if (state_ != PlayState::Playing) return;
  time_ += deltaTime * speed_;
  if (time_ < duration) return;
  switch (extrapolationMode) {
    case DirectorWrapMode::Hold:
      time_ = duration;
      break;
    case DirectorWrapMode::Loop:
      // Keeps the overshoot: with a duration of 2.0, a time of 2.5 wraps to 0.5. A zero duration
      // is split off because fmod by zero gives NaN.
      time_ = duration > 0.0 ? std::fmod(time_, duration) : 0.0;
      break;
    case DirectorWrapMode::None:
      Stop();
      break;
  }
}

void PlayableDirector::Awake() {
  SetTime(initialTime);
  if (playOnAwake) Play();
}

void PlayableDirector::OnEnable() {
  Runtime::Instance().GetService<AnimationSystem>().Add(this);
}

void PlayableDirector::OnDisable() {
  if (auto* s = Runtime::Instance().FindService<AnimationSystem>()) s->Remove(this);
}

}  // namespace engine
