/*
 * Counts a remaining time down while a separate accumulator decides when to tick. Update moves
 * both and ends the timer; OnGameRunInForeground only shifts them, leaving a due tick or finish to
 * the next Update.
 */
#include "game/framework/common_timer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace BV {
namespace {

// Whole seconds as a 32-bit count; the endless ticker's huge remaining time saturates instead
// of overflowing.
std::int32_t ToSeconds(double value) {
  // Both limits are exact as doubles; as a float the upper one would round up to 2147483648 and
  // the cast could overflow.
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(std::clamp(value, kMin, kMax));
}

}  // namespace

CommonTimer::CommonTimer(float times, PerSeconds perSeconds, bool playPerActionStart,
                         OnFinish finish, PerSeconds onEnterForeground)
    : m_remainTime(times),
      m_perSeconds(std::move(perSeconds)),
      m_onFinish(std::move(finish)),
      m_onEnterForeground(std::move(onEnterForeground)) {
  if (playPerActionStart && m_perSeconds) m_perSeconds(ToSeconds(std::floor(times)));
}

CommonTimer::CommonTimer(PerSeconds perSeconds, bool playPerActionStart,
                         PerSeconds onEnterForeground)
    : CommonTimer(std::numeric_limits<float>::max(), std::move(perSeconds), playPerActionStart,
                  nullptr, std::move(onEnterForeground)) {}

void CommonTimer::Update() {
  Update(engine::Time::deltaTime());
}

void CommonTimer::Update(float dt) {
  if (m_finish) return;
  m_secondsTime += dt;
  // A zero or negative interval would never leave this loop.
  while (m_interval > 0.0f && m_secondsTime >= m_interval) {
    m_secondsTime -= m_interval;
    // Reports the time left before this frame is taken off: a 3-second timer with 0.5-second
    // frames first ticks in its second frame, with ceil(2.5) = 3. Several ticks in one long frame
    // report the same number.
    if (m_perSeconds) m_perSeconds(ToSeconds(std::ceil(m_remainTime)));
  }
  m_remainTime -= dt;
  if (m_remainTime <= 0.0f) {
    // Set before the callback, so a callback that clears m_finish to rearm the timer is not
    // overruled.
    m_finish = true;
    if (m_onFinish) m_onFinish();
  }
}

void CommonTimer::OnGameRunInForeground(float backgroundTime) {
  if (m_onEnterForeground) m_onEnterForeground(ToSeconds(std::floor(backgroundTime)));
  m_remainTime = std::max(0.0f, m_remainTime - backgroundTime);
  // The cap prevents a burst of ticks: with 0.4 gathered and an interval of 1, ten seconds away
  // give 1.0, not 10.4.
  m_secondsTime = std::min(m_secondsTime + backgroundTime, m_interval);
}

}  // namespace BV
