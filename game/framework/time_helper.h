#pragma once
// Time stamps and time texts; the clock and duration texts are those of CommonTimeMgr.
#include <cstdint>
#include <string>

#include "game/framework/common_time_mgr.h"

namespace BV {

class TimeHelper {
 public:
  // Milliseconds since 1970-01-01 00:00:00 UTC, now, as a decimal integer.
  static std::string GetTimeStamp();
  // "HH:MM:SS" with total hours (3725 gives 01:02:05, 90000 gives 25:00:00).
  static std::string ConvertTimeStr(std::int32_t time);
  // The common time manager's clock (its local-time fallback once the manager is gone).
  static std::int32_t GetTimeStampInt();
  // Forwarded to CommonTimeMgr.
  static DateTime GetDateTime(std::int32_t timeStamp);
  static std::int32_t GetTimeStamp(DateTime dateTime);
  static std::string TimeToString(std::int32_t v);
  static std::string TimeToShortString(std::int32_t v, bool showMinutes = false,
                                       bool showHours = false);
  static std::string MillSecondTimeToShortString(float v);
  static std::string TimeToString_Chinese(std::int32_t v);
  // Midnight of the day of GetDateTime(timeStamp).
  static DateTime GetDateTimeInDay(std::int32_t timeStamp);
};

}  // namespace BV
