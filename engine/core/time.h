#pragma once
// Frame time, as game code reads it. Values change once per frame, at its start.
//  - deltaTime: scaled seconds since the last frame; unscaledDeltaTime ignores the scale.
//  - time: scaled time at the start of this frame (0 in the first frame).
//  - realtimeSinceStartup: wall seconds in a window; in headless runs the sum of unscaled
//    frame times, so runs repeat exactly.
//  - frameCount: frames begun so far (1 in the first frame).
// Headless runs and tests use a deterministic clock: exactly 1/targetFrameRate per frame.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static double timeAsDouble();
  static std::uint64_t frameCount();
  static float timeScale();
  // Sets the time scale (clamped at 0); takes effect from the next frame.
  static void SetTimeScale(float scale);
};


}  // namespace engine
