/*
 * Offers time stamps and time texts as static calls that keep no state of their own. Date
 * conversions and duration texts pass straight to CommonTimeMgr and follow its rules, while the
 * millisecond stamp reads the wall clock directly and ConvertTimeStr does its own arithmetic.
 */
#include "game/framework/time_helper.h"

#include "engine/system/wall_clock.h"
#include "game/framework/composite_format.h"

namespace BV {

std::string TimeHelper::GetTimeStamp() {
  const std::int64_t micros = engine::WallClock::UtcMicros();
  // Nearest whole millisecond.
  return std::to_string((micros + 500) / 1000);
}

std::string TimeHelper::ConvertTimeStr(std::int32_t time) {
  const std::int64_t t = time;
  // For 3725, t / 3600 is 1, t % 3600 leaves 125 and so 2 minutes, and t % 60 leaves 5 seconds.
  return FormatDigits(t / 3600, 2) + ":" + FormatDigits(t % 3600 / 60, 2) + ":" +
         FormatDigits(t % 60, 2);
}

std::int32_t TimeHelper::GetTimeStampInt() {
  if (CommonTimeMgr* mgr = CommonTimeMgr::Instance()) return mgr->GetTimeStamp();
  return CommonTimeMgr::LocalTimeStampNow();
}

DateTime TimeHelper::GetDateTime(std::int32_t timeStamp) {
  return CommonTimeMgr::GetDateTime(timeStamp);
}

std::int32_t TimeHelper::GetTimeStamp(DateTime dateTime) {
  return CommonTimeMgr::GetTimeStamp(dateTime);
}

std::string TimeHelper::TimeToString(std::int32_t v) {
  return CommonTimeMgr::TimeToString(v);
}

std::string TimeHelper::TimeToShortString(std::int32_t v, bool showMinutes, bool showHours) {
  return CommonTimeMgr::TimeToShortString(v, showMinutes, showHours);
}

std::string TimeHelper::MillSecondTimeToShortString(float v) {
  return CommonTimeMgr::MillSecondTimeToShortString(v);
}

std::string TimeHelper::TimeToString_Chinese(std::int32_t v) {
  return CommonTimeMgr::TimeToString_Chinese(v);
}

DateTime TimeHelper::GetDateTimeInDay(std::int32_t timeStamp) {
  // The time of day is cut off after the conversion, so the day boundary is that of the converted
  // DateTime, not of the raw stamp.
  return engine::StartOfDay(GetDateTime(timeStamp));
}

}  // namespace BV
