#pragma once
// PlayableDirector: plays a timeline of `duration` seconds. While playing, its time advances in
// the frame's after-Update slot by the scaled frame time times the root playback speed. At the
// end: Hold keeps the last frame (still playing), Loop wraps around, None stops (time back to
// 0, paused). Play resumes from the current time; Pause keeps it; Stop rewinds to 0. The speed
// is kept across Play / Pause / Stop until changed. Timeline contents (tracks, clips) are
// editor data the renderer may read; this runtime only keeps time.
#include <cstdint>
#include <string>

#include "engine/base/enum_traits.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {

enum class PlayState : std::int32_t { Paused = 0, Playing = 1 };
enum class DirectorWrapMode : std::int32_t { Hold = 0, Loop = 1, None = 2 };

class PlayableDirector final : public Component {
 public:
  std::string playableAsset;  // the timeline asset's name
  double duration = 1.0;
  double initialTime = 0.0;
  bool playOnAwake = true;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
  Event<> played;
  Event<> paused;
  Event<> stopped;

  template <class F>
  static void Describe(F& f) {
    f.Field("playableAsset", &PlayableDirector::playableAsset)
        .Field("duration", &PlayableDirector::duration)
        .Field("initialTime", &PlayableDirector::initialTime)
        .Field("playOnAwake", &PlayableDirector::playOnAwake)
        .Field("extrapolationMode", &PlayableDirector::extrapolationMode);
  }

  // Playing or paused. O(1).
  PlayState state() const { return state_; }
  // Seconds into the timeline. O(1).
  double time() const { return time_; }
  // Sets the time (clamped to 0..duration); the state does not change. O(1).
  void SetTime(double seconds);
  // Starts or resumes playing from the current time. O(handlers).
  void Play();
  // Stops advancing and keeps the time. O(handlers).
  void Pause();
  // Stops and rewinds to 0. O(handlers).
  void Stop();
  // The root playback speed (1 normal; 0 holds; negative values count as 0). O(1).
  double speed() const { return speed_; }
  void SetSpeed(double speed);
  // How many times Play started playback from a paused state.
  int playCount() const { return playCount_; }

  // Advances by `deltaTime` seconds of game time; run by the animation system. O(1).
  void Advance(double deltaTime);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  PlayState state_ = PlayState::Paused;
  double time_ = 0.0;
  double speed_ = 1.0;
  int playCount_ = 0;
};

template <>
struct EnumTraits<DirectorWrapMode> {
  static constexpr std::array<std::pair<std::string_view, DirectorWrapMode>, 3> entries{{
      {"Hold", DirectorWrapMode::Hold},
      {"Loop", DirectorWrapMode::Loop},
      {"None", DirectorWrapMode::None},
  }};
};

}  // namespace engine
