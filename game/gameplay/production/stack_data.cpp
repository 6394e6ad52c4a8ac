/*
 * Turns a good's number into a position, or into an error text when the layout has no place for
 * it.
 */
#include "game/gameplay/production/stack_data.h"

#include <fmt/format.h>

namespace game {

StackSlot StackSlotPosition(const StackData& data, const glm::vec3& areaPosition, float stackInterval,
                            std::int32_t count) {
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const std::int32_t k = count - 1;
  if (!data.useStack) return {areaPosition + up * (stackInterval * float(k)), {}};
  const std::int32_t perColumn = data.stackMaxItemsCount < 1 ? 1 : data.stackMaxItemsCount;
  // Columns fill one after another: with 4 goods per column, number 6 gives k = 5, so column 1,
  // height 1.
  const std::int32_t column = k / perColumn;
  const std::int32_t height = k % perColumn;
  // A count of 0 needs the separate k test, since -1 / 4 truncates to column 0.
  if (k < 0 || column >= static_cast<std::int32_t>(data.parentsList.size()))
    return {std::nullopt, fmt::format("stack column {} is out of range (the layout has {})", column,
                                      data.parentsList.size())};
  engine::Transform* base = data.parentsList[static_cast<std::size_t>(column)].Get();
  if (!base) return {std::nullopt, fmt::format("stack column {} has no base point", column)};
  return {base->position() + up * (stackInterval * float(height)), {}};
}

}  // namespace game
