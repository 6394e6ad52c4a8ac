/*
 * Tells the time in microseconds, from the system clock or from one process-wide value that tests
 * can set. UtcMicros and LocalMicros look at the set value first; without it, local time is the
 * UTC reading plus the zone's offset at that same instant. StartOfDay and TimeOfDayAt are pure
 * arithmetic on the value they are given.
 */
#include "engine/system/wall_clock.h"

#include <ctime>

namespace engine {
namespace {

// The local zone's offset from UTC at `utcSeconds`, daylight saving included.
std::int64_t ZoneOffsetAt(std::time_t utcSeconds) {
  std::tm local{};
  localtime_r(&utcSeconds, &local);
  // timegm reads the local fields as if they were UTC, so the difference is the offset: one hour
  // east, instant 0 reads 01:00 and gives 3600.
  return static_cast<std::int64_t>(timegm(&local)) - static_cast<std::int64_t>(utcSeconds);
}

// Floor division, so that times before 1970 fall in the day and second they belong to.
std::int64_t FloorDiv(std::int64_t value, std::int64_t by) {
  std::int64_t q = value / by;
  // Division truncates towards zero, so -1 / 1000 is 0 with remainder -1 and is lowered to -1.
  // `by` must be positive.
  if (value % by < 0) --q;
  return q;
}

}  // namespace

DateTime StartOfDay(DateTime dateTime) {
  return std::chrono::floor<std::chrono::days>(dateTime);
}

TimeOfDay TimeOfDayAt(std::int64_t localMicros) {
  const std::int64_t millis = FloorDiv(localMicros, 1000);
  // For -1 microsecond, millis is -1 and this gives -1 + 86400 = 86399, so the result is
  // 23:59:59.999.
  const std::int64_t secondOfDay = FloorDiv(millis, 1000) - FloorDiv(millis, 86'400'000) * 86400;
  return {static_cast<std::int32_t>(secondOfDay / 3600),
          static_cast<std::int32_t>(secondOfDay % 3600 / 60),
          static_cast<std::int32_t>(secondOfDay % 60),
          static_cast<std::int32_t>(millis - FloorDiv(millis, 1000) * 1000)};
}

std::optional<WallClock::Fixed>& WallClock::fixed() {
  static std::optional<Fixed> value;
  return value;
}

std::int64_t WallClock::UtcMicros() {
  if (fixed()) return fixed()->utcMicros;
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t WallClock::LocalMicros() {
  // Widened before multiplying: an hour is 3,600,000,000 microseconds, too many for 32 bits.
  if (fixed()) return fixed()->utcMicros + std::int64_t{fixed()->zoneOffsetSeconds} * 1'000'000;
  const std::int64_t utc = UtcMicros();
  return utc + ZoneOffsetAt(static_cast<std::time_t>(FloorDiv(utc, 1'000'000))) * 1'000'000;
}

void WallClock::SetForTests(std::int64_t utcMicros, std::int32_t zoneOffsetSeconds) {
  fixed() = Fixed{utcMicros, zoneOffsetSeconds};
}

void WallClock::AdvanceForTests(std::int64_t micros) {
  if (fixed()) fixed()->utcMicros += micros;
}

void WallClock::ClearForTests() {
  fixed().reset();
}

}  // namespace engine
