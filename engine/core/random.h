#pragma once
// The one random source of a run. Seeded from the command line (--seed), so a headless run
// repeats exactly. Range(float, float) includes both ends; Range(int, int) excludes the maximum.
#include <cstdint>

namespace engine {

class Random {
 public:
  // Restarts the sequence from a seed.
  static void InitState(std::uint64_t seed);
  // A float in [min, max] (both included; min when max < min).
  static float Range(float min, float max);
  // An int in [min, max) (min when max <= min).
  static int Range(int min, int max);
  // A float in [0, 1].
  static float value();
};

}  // namespace engine
