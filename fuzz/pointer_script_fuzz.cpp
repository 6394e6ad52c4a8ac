// Feeds arbitrary bytes to the pointer-script reader. It must never crash; a refusal is one
// line naming the file; an accepted script keeps its frames in order and its positions finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/input/pointer_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const engine::Result<engine::PointerScript> result = engine::ParsePointerScript(text, "fuzz.json");
  if (!result) {
    if (result.error().rfind("fuzz.json", 0) != 0 || result.error().find('\n') != std::string::npos)
      std::abort();
    return 0;
  }
  std::uint64_t frame = 0;
  for (const engine::PointerEvent& event : result->events) {
    if (event.frame < frame) std::abort();
    frame = event.frame;
    if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y)) std::abort();
  }
  return 0;
}
