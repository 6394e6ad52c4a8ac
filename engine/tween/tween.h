#pragma once
// Tween: a handle to one value tween run by the TweenManager. Handles are generational: once
// the tween is killed (or completes with auto-kill, the default) every copy of the handle reads
// as inactive and every call on it does nothing, so handles may be kept freely.
//
//   engine::Tween t = engine::TweenManager::Get().DoJump(tf, end, 1.0f, 1, 0.5f);
//   t.SetEase(engine::Ease::Linear).SetLink(tf->gameObject()).OnComplete([] { ... });
//   co_await t.WaitForCompletion();
//
// Setters return the handle so calls chain. All calls are main-thread only; they cost O(1).
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/base/enum_traits.h"
#include "engine/routine/routine.h"
#include "engine/tween/ease.h"

namespace engine {

class AnimationCurve;
class GameObject;

// How a looping tween starts its next loop: back at the start value, or running backwards.
enum class LoopType : std::int32_t { Restart, Yoyo };

template <>
struct EnumTraits<LoopType> {
  static constexpr std::array<std::pair<std::string_view, LoopType>, 2> entries{{
      {"Restart", LoopType::Restart},
      {"Yoyo", LoopType::Yoyo},
  }};
};

// When a linked tween dies with its object: only on destruction (the default), or already
// when the object stops being active in the hierarchy.
enum class LinkBehaviour : std::int32_t { KillOnDestroy, KillOnDisable };

struct TweenId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: null

  constexpr bool IsNull() const { return generation == 0; }
  friend constexpr bool operator==(TweenId a, TweenId b) {
    return a.index == b.index && a.generation == b.generation;
  }
};

class Tween {
 public:
  Tween() = default;
  explicit Tween(TweenId id) : id_(id) {}

  TweenId id() const { return id_; }
  // True until the tween is killed (completion kills it unless auto-kill was turned off).
  // A tween whose target or linked object is gone reads as killed at once.
  bool IsActive() const;
  // True while active, not paused, not completed and not waiting for a manual restart.
  bool IsPlaying() const;
  // True once the tween reached its end (only visible on tweens without auto-kill).
  bool IsComplete() const;

  // Stops the tween where its value is now; with `complete`, first jumps to the end as
  // Complete() does.
  void Kill(bool complete = false);
  // Jumps to the end value of the last loop, fires the completion callback and (with
  // auto-kill) kills the tween. Does nothing on an endless tween, which never completes.
  void Complete();
  // Holds the tween where it is; Play resumes it.
  void Pause();
  void Play();
  // Back to the start value (and the delay), playing.
  void Restart();
  // Back to the start value, paused. Reads the start value now if it was not read yet.
  void Rewind();

  // Called once when the tween completes (naturally or by Complete), never on a plain kill.
  Tween& OnComplete(std::function<void()> callback);
  // Named ease (Unset means the default, OutQuad).
  Tween& SetEase(Ease ease);
  // Key-frame ease, read at normalised time 0..1 (a curve without keys eases linearly).
  Tween& SetEase(const AnimationCurve& curve);
  // `loops` passes in total; -1 loops forever. Values below -1 or 0 count as one pass.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Kills the tween with `object` (on destruction, or on deactivation by `behaviour`).
  Tween& SetLink(GameObject* object, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy);
  // Waits this many seconds (of the tween's clock) before reading start values and moving.
  Tween& SetDelay(float seconds);
  // True: advance by unscaled frame time, so the tween runs while the time scale is 0.
  Tween& SetUpdate(bool unscaled);
  // False keeps a completed tween alive (paused at its end) so it can be restarted.
  Tween& SetAutoKill(bool autoKill);

  // A wait for routines: ends on the first frame after the tween completes or is killed; a
  // tween that is already gone makes it a one-frame wait.
  WaitAwaiter WaitForCompletion() const;

  friend bool operator==(const Tween& a, const Tween& b) { return a.id_ == b.id_; }

 private:
  TweenId id_;
};

}  // namespace engine
