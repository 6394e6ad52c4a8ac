#pragma once
// The game's clock in whole seconds, anchored to a time stamp given at start, the texts of
// durations, and the countdown timers it drives once per frame (crediting them with the time the
// application spent in the background).
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/common_timer.h"
#include "game/framework/persistent_singleton.h"

namespace BV {

// A date and time as seconds on the 1970 calendar (local wall-clock values, no zone attached).
using DateTime = std::chrono::sys_seconds;

class CommonTimeMgr : public PersistentSingleton<CommonTimeMgr> {
 public:
  static constexpr const char* kTypeName = "CommonTimeMgr";

  // Anchors the clock at `curTimeStamp` + 8 hours; only the first call has an effect.
  void Init(std::int32_t curTimeStamp);
  // The clock; before Init, the seconds from 1970 to the local time now.
  std::int32_t GetTimeStamp() const;
  // Whole seconds from 1970-01-01 00:00:00 to `dt`.
  std::int32_t GetTimeStamp(DateTime dt) const;
  // 1970-01-01 00:00:00 plus `timeStamp` seconds.
  DateTime GetDateTime(std::int32_t timeStamp) const;

  // Appends a timer unless it is already driven. O(timers).
  void AddTimer(std::shared_ptr<CommonTimer> timer);
  // Stops driving a timer. O(timers).
  void RemoveTimer(const std::shared_ptr<CommonTimer>& timer);
  // The timers driven each frame, in order of addition.
  const std::vector<std::shared_ptr<CommonTimer>>& timers() const { return m_timers; }

  // "HH:MM:SS" with total hours; "00:00:00" for zero or less.
  std::string TimeToString(std::int32_t seconds) const;
  // "HH:MM:SS" from an hour on (or with showHours), "MM:SS" from a minute on (or with
  // showMinutes), else "SS".
  std::string TimeToShortString(std::int32_t seconds, bool showMinutes, bool showHours) const;
  // "SS.hh": whole seconds and hundredths.
  std::string MillSecondTimeToShortString(float time) const;
  // "1时1分1秒" with the zero parts left out; "0秒" for zero or less.
  std::string TimeToString_Chinese(std::int32_t seconds) const;

  // Advances the clock and the timers, then drops finished timers.
  void Update() override;
  // Notes when the application went to the background.
  void OnApplicationPause(bool paused) override;
  // Back from the background: credits every timer with the time spent away.
  void OnApplicationFocus(bool focused) override;

  bool isGamePause() const { return m_isGamePause; }

 private:
  std::vector<std::shared_ptr<CommonTimer>> m_timers;
  bool m_isGamePause = false;
  float m_pauseTime = 0.0f;
  bool m_init = false;
  std::int32_t m_startTimeStamp = 0;
  float m_startTime = 0.0f;
  DateTime m_startDateTime{};
  std::int32_t m_nowTimeStamp = 0;
  std::string zeroSeconds1 = "00:00:00";
  std::string zeroSecondsChinese = "0秒";
};

}  // namespace BV
