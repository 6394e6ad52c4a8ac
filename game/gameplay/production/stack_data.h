#pragma once
// Layout of one area's stack of goods and the one rule that places a good in it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game {

struct StackData {
  // False: one column above the area. True: columns over the base points of parentsList.
  bool useStack = false;
  std::int32_t stackMaxItemsCount = 1;
  std::vector<engine::Ref<engine::Transform>> parentsList;

  template <class F>
  static void Describe(F& f) {
    f.Field("useStack", &StackData::useStack)
        .Field("stackMaxItemsCount", &StackData::stackMaxItemsCount)
        .Field("parentsList", &StackData::parentsList);
  }
};

// Where the good counted as number `count` (1-based, after counting) goes. Empty with
// `error` set when the layout has no column for it (too small for the capacity).
struct StackSlot {
  std::optional<glm::vec3> position;
  std::string error;
};
StackSlot StackSlotPosition(const StackData& data, const glm::vec3& areaPosition, float stackInterval,
                            std::int32_t count);

}  // namespace game
