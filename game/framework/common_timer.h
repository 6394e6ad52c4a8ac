#pragma once
// A countdown driven once per frame by CommonTimeMgr: ticks every second with the whole seconds
// left, calls its finish callback once, and is credited with time the application spent in the
// background.
#include <cstdint>
#include <functional>
#include <limits>

namespace BV {

class CommonTimer {
 public:
  using PerSeconds = std::function<void(std::int32_t)>;
  using OnFinish = std::function<void()>;

  // A timer of `times` seconds. With `playPerActionStart`, `perSeconds` is called at once with
  // floor(times).
  CommonTimer(float times, PerSeconds perSeconds, bool playPerActionStart, OnFinish finish,
              PerSeconds onEnterForeground);
  // An endless ticker (the largest float of seconds, no finish callback).
  CommonTimer(PerSeconds perSeconds, bool playPerActionStart, PerSeconds onEnterForeground);
  // An empty timer ticking every second.
  CommonTimer() = default;

  // One frame of counting with the frame's scaled delta time. Main thread.
  void Update();
  // One frame of counting with an explicit delta time.
  void Update(float dt);
  // Finishes the timer without its finish callback; the manager drops it at its next frame.
  void Stop() { m_finish = true; }
  // Credits `backgroundTime` seconds spent in the background: at most one tick follows.
  void OnGameRunInForeground(float backgroundTime);

  float m_remainTime = 0.0f;
  bool m_finish = false;
  float m_secondsTime = 0.0f;
  float m_interval = 1.0f;
  PerSeconds m_perSeconds;
  OnFinish m_onFinish;
  PerSeconds m_onEnterForeground;
};

}  // namespace BV
