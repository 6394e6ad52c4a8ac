#pragma once
// Sets the wall clock for the life of a test, so dates, stamps and "now" are exact.
#include <cstdint>

#include "engine/system/wall_clock.h"

namespace testing_support {

class FixedWallClock {
 public:
  FixedWallClock(std::int64_t utcMicros, std::int32_t zoneOffsetSeconds) {
    engine::WallClock::SetForTests(utcMicros, zoneOffsetSeconds);
  }
  ~FixedWallClock() { engine::WallClock::ClearForTests(); }
  FixedWallClock(const FixedWallClock&) = delete;
  FixedWallClock& operator=(const FixedWallClock&) = delete;
};

}  // namespace testing_support
