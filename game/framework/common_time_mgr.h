#pragma once
// The game's clock in whole seconds, anchored to a time stamp given at start, the texts of
// durations, and the countdown timers it drives once per frame (crediting them with the time the
// application spent in the background).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/wall_clock.h"
#include "game/framework/common_timer.h"
#include "game/framework/persistent_singleton.h"

namespace BV {

// A date and time as seconds on the 1970 calendar (local wall-clock values, no zone attached).
using DateTime = engine::DateTime;

class CommonTimeMgr : public PersistentSingleton<CommonTimeMgr> {
 public:
  static constexpr const char* kTypeName = "CommonTimeMgr";

  // The text and date operations are static: they hold nothing of the manager's state.

  // Anchors the clock at `curTimeStamp` + 8 hours; only the first call has an effect.
  void Init(std::int32_t curTimeStamp);
  // The clock; before Init, the seconds from 1970 to the local time now.
  std::int32_t GetTimeStamp() const;
  // Whole seconds from 1970-01-01 00:00:00 to `dt`.
  static std::int32_t GetTimeStamp(DateTime dt);
  // 1970-01-01 00:00:00 plus `timeStamp` seconds.
  static DateTime GetDateTime(std::int32_t timeStamp);
  // The seconds from 1970 to the device's local time now.
  static std::int32_t LocalTimeStampNow();

  // Appends a timer unless it is already driven. O(timers).
  void AddTimer(std::shared_ptr<CommonTimer> timer);
  // Stops driving a timer. O(timers).
  void RemoveTimer(const std::shared_ptr<CommonTimer>& timer);
  // The timers driven each frame, in order of addition.
  const std::vector<std::shared_ptr<CommonTimer>>& timers() const { return m_timers; }

  // "HH:MM:SS" with total hours; "00:00:00" for zero or less.
  static std::string TimeToString(std::int32_t seconds);
  // "HH:MM:SS" from an hour on (or with showHours), "MM:SS" from a minute on (or with
  // showMinutes), else "SS".
  static std::string TimeToShortString(std::int32_t seconds, bool showMinutes, bool showHours);
  // "SS.hh": whole seconds and hundredths.
  static std::string MillSecondTimeToShortString(float time);
  // "1时1分1秒" with the zero parts left out; "0秒" for zero or less.
  static std::string TimeToString_Chinese(std::int32_t seconds);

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
  std::int32_t m_nowTimeStamp = 0;
  // Fixed for the run, so the texts and dates need no instance.
  static constexpr DateTime m_startDateTime{};
  static constexpr const char* zeroSeconds1 = "00:00:00";
  static constexpr const char* zeroSecondsChinese = "0秒";
};

}  // namespace BV
