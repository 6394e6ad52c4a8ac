/*
 * Turns goods and machine kinds into their names through engine::EnumName.
 */
#include "game/gameplay/production/item_types.h"

namespace game {

std::string_view ToString(ECollectableItemType type) { return engine::EnumName(type); }
std::string_view ToString(EProducerType type) { return engine::EnumName(type); }

}  // namespace game
