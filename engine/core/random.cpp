/*
 * Draws every value from one shared 64-bit generator, so the order of calls decides what each
 * caller gets.
 */
#include "engine/core/random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 engine(1);
  return engine;
}
// 24 random bits give every float step of [0, 1] including 1 itself.
float Unit() { return float(Engine()() >> 40) / float((1u << 24) - 1); }
}  // namespace

void Random::InitState(std::uint64_t seed) { Engine().seed(seed); }

float Random::Range(float min, float max) {
  if (max < min) return min;
  return min + (max - min) * Unit();
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widening to 64 bits first keeps the subtraction from overflowing: the full int range gives a
  // span of 4294967295.
  std::uint64_t span = std::uint64_t(std::int64_t(max) - std::int64_t(min));
  return int(std::int64_t(min) + std::int64_t(Engine()() % span));
}

float Random::value() { return Unit(); }

}  // namespace engine
