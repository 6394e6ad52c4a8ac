#pragma once
// A rule of a long run found broken: the frame, the rule and the objects involved.
#include <cstdint>
#include <string>

namespace app::autoplay {

struct Broken {
  std::uint64_t frame = 0;
  // "gold", "counters", "carried and stacked", "carrying", "objects", "position", "save",
  // "goods", "worker"
  std::string invariant;
  std::string objects;  // the names and values involved
};

}  // namespace app::autoplay
