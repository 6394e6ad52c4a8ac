/*
 * Keeps a clock in whole seconds, drives the timers and formats durations. Init fixes a base stamp
 * and the engine time it belongs to; Update recomputes the current stamp from these two instead of
 * summing frame times, so rounding errors do not add up, and then runs the timers.
 * OnApplicationPause and OnApplicationFocus work as a pair: the first records the moment of
 * leaving, the second hands the difference to the timers.
 */
#include "game/framework/common_time_mgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "game/framework/composite_format.h"

namespace BV {
namespace {

// 8 * 3600 seconds.
constexpr std::int32_t kZoneShift = 28800;

// Local wall-clock seconds since 1970, as the device shows them (whole seconds, rounded down).
std::int64_t LocalSecondsNow() {
  const std::int64_t micros = engine::WallClock::LocalMicros();
  // Division truncates toward zero, so a negative time with a fraction needs one less: -1,500,000
  // microseconds divide to -1 and become -2.
  return micros / 1'000'000 - (micros % 1'000'000 < 0 ? 1 : 0);
}

std::string D2(std::int32_t value) {
  return FormatDigits(value, 2);
}

}  // namespace

void CommonTimeMgr::Init(std::int32_t curTimeStamp) {
  if (m_init) return;
  m_init = true;
  // Wraps like the 32-bit clock it stands for rather than overflowing.
  m_startTimeStamp =
      static_cast<std::int32_t>(static_cast<std::int64_t>(curTimeStamp) + kZoneShift);
  // Set at once, so GetTimeStamp follows the anchor even before the first Update.
  m_nowTimeStamp = m_startTimeStamp;
  m_startTime = engine::Time::realtimeSinceStartup();
}

std::int32_t CommonTimeMgr::GetTimeStamp() const {
  // Zero stands for "not set" here.
  return m_nowTimeStamp != 0 ? m_nowTimeStamp : LocalTimeStampNow();
}

std::int32_t CommonTimeMgr::LocalTimeStampNow() {
  return static_cast<std::int32_t>(LocalSecondsNow() - m_startDateTime.time_since_epoch().count());
}

std::int32_t CommonTimeMgr::GetTimeStamp(DateTime dt) {
  return static_cast<std::int32_t>((dt - m_startDateTime).count());
}

DateTime CommonTimeMgr::GetDateTime(std::int32_t timeStamp) {
  return m_startDateTime + std::chrono::seconds(timeStamp);
}

void CommonTimeMgr::AddTimer(std::shared_ptr<CommonTimer> timer) {
  if (!timer || std::find(m_timers.begin(), m_timers.end(), timer) != m_timers.end()) return;
  m_timers.push_back(std::move(timer));
}

void CommonTimeMgr::RemoveTimer(const std::shared_ptr<CommonTimer>& timer) {
  auto it = std::find(m_timers.begin(), m_timers.end(), timer);
  if (it != m_timers.end()) m_timers.erase(it);
}

void CommonTimeMgr::Update() {
  if (m_init) {
    const float elapsed = engine::Time::realtimeSinceStartup() - m_startTime;
    // The cast drops the fraction: 12.9 elapsed seconds add 12.
    m_nowTimeStamp = m_startTimeStamp + static_cast<std::int32_t>(elapsed);
  }
  // By index: a timer added by a callback is updated in this same frame. Each timer is held
  // while it runs, so a callback may remove it.
  for (std::size_t i = 0; i < m_timers.size(); ++i) {
    std::shared_ptr<CommonTimer> timer = m_timers[i];
    timer->Update();
  }
  // Finished timers are dropped after the loop, so a Stop from a callback does not shift the
  // indices being walked.
  std::erase_if(m_timers, [](const std::shared_ptr<CommonTimer>& t) { return t->m_finish; });
}

void CommonTimeMgr::OnApplicationPause(bool paused) {
  if (!paused) return;
  m_isGamePause = true;
  m_pauseTime = engine::Time::realtimeSinceStartup();
}

void CommonTimeMgr::OnApplicationFocus(bool focused) {
  // Focus without a pause before it is ignored, so one absence is credited once.
  if (!focused || !m_isGamePause) return;
  m_isGamePause = false;
  const float backgroundTime = engine::Time::realtimeSinceStartup() - m_pauseTime;
  // A copy, so callbacks may add or remove timers during the loop; one added there gets no credit
  // for this absence.
  const auto timers = m_timers;
  for (const auto& timer : timers) timer->OnGameRunInForeground(backgroundTime);
  m_pauseTime = 0.0f;
}

std::string CommonTimeMgr::TimeToString(std::int32_t seconds) {
  if (seconds <= 0) return zeroSeconds1;
  // Hours do not wrap at a day: 90000 gives "25:00:00".
  return D2(seconds / 3600) + ":" + D2(seconds % 3600 / 60) + ":" + D2(seconds % 60);
}

std::string CommonTimeMgr::TimeToShortString(std::int32_t seconds, bool showMinutes,
                                             bool showHours) {
  const std::int32_t h = seconds / 3600;
  const std::int32_t m = seconds % 3600 / 60;
  const std::int32_t s = seconds % 60;
  // With both flags off, 59 gives "59", 75 gives "01:15" and 3600 gives "01:00:00".
  if (seconds >= 3600 || showHours) return D2(h) + ":" + D2(m) + ":" + D2(s);
  if (seconds % 3600 >= 60 || showMinutes) return D2(m) + ":" + D2(s);
  return D2(s);
}

std::string CommonTimeMgr::MillSecondTimeToShortString(float time) {
  const auto whole = static_cast<std::int32_t>(time);
  // Truncated, not rounded: 1.999 gives "01.99".
  const auto hundredths = static_cast<std::int32_t>((time - static_cast<float>(whole)) * 100.0f);
  return D2(whole) + "." + D2(hundredths);
}

std::string CommonTimeMgr::TimeToString_Chinese(std::int32_t seconds) {
  if (seconds <= 0) return zeroSecondsChinese;
  std::string text;
  // Each unit is tested by itself, so 3605 gives "1时5秒" without minutes.
  if (seconds >= 3600) text += fmt::format("{}时", seconds / 3600);
  if (seconds % 3600 >= 60) text += fmt::format("{}分", seconds % 3600 / 60);
  if (seconds % 60 > 0) text += fmt::format("{}秒", seconds % 60);
  return text;
}

}  // namespace BV
