#pragma once
// The wall clock: the date and time of day the device shows. Game code reads it here rather
// than from the operating system, so tests can set it and a run's texts stay reproducible.
// The frame clock (engine/core/time.h) is a different thing: it counts the run, not the date.
#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

// A date and time as seconds on the 1970 calendar (local wall-clock values, no zone attached).
using DateTime = std::chrono::sys_seconds;

// Midnight at the start of the day of `dateTime`. O(1).
DateTime StartOfDay(DateTime dateTime);
// A local wall-clock time of day, for log stamps.
struct TimeOfDay {
  std::int32_t hour = 0, minute = 0, second = 0, millisecond = 0;
};
// The time of day of a local wall-clock value in microseconds on the 1970 calendar. O(1).
TimeOfDay TimeOfDayAt(std::int64_t localMicros);

class WallClock {
 public:
  // Microseconds since 1970-01-01 00:00:00 UTC. One system call, or none while set.
  static std::int64_t UtcMicros();
  // The device's local wall-clock time as microseconds on the 1970 calendar (UTC plus the
  // zone offset). A system call and a zone look-up, or none while set.
  static std::int64_t LocalMicros();

  // Fixes the clock for tests: UTC micros and the local zone's offset from UTC in seconds.
  // Stays until ClearForTests. Not for production code.
  static void SetForTests(std::int64_t utcMicros, std::int32_t zoneOffsetSeconds);
  // Moves a set clock on by `micros`; no effect on the real clock.
  static void AdvanceForTests(std::int64_t micros);
  // Back to the operating system's clock.
  static void ClearForTests();

 private:
  struct Fixed {
    std::int64_t utcMicros;
    std::int32_t zoneOffsetSeconds;
  };
  static std::optional<Fixed>& fixed();
};

}  // namespace engine
