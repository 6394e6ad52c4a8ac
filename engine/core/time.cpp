/*
 * Answers every query from the clock in Runtime::Instance() and keeps no state of its own.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine {

float Time::deltaTime() { return float(Runtime::Instance().time().deltaTime); }
float Time::unscaledDeltaTime() { return float(Runtime::Instance().time().unscaledDeltaTime); }
float Time::time() { return float(Runtime::Instance().time().time); }
float Time::unscaledTime() { return float(Runtime::Instance().time().unscaledTime); }
float Time::realtimeSinceStartup() { return float(Runtime::Instance().time().realtime); }
// Avoids the rounding of time(): from 262144 seconds on, neighbouring floats are 1/32 second
// apart.
double Time::timeAsDouble() { return Runtime::Instance().time().time; }
std::uint64_t Time::frameCount() { return Runtime::Instance().time().frameCount; }
float Time::timeScale() { return float(Runtime::Instance().time().timeScale); }
// NaN also becomes 0, as std::max returns its first argument when the comparison fails.
void Time::SetTimeScale(float scale) { Runtime::Instance().time().timeScale = std::max(0.0f, scale); }

}  // namespace engine
