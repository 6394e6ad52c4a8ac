/*
 * Defines the kinds of goods and machines as two separate enums, each with a name table
 * specialised for the engine's enum traits. Enum and table must be changed together.
 */
#pragma once
// Kinds of goods and machines, shared across the factory floor.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/base/enum_traits.h"

namespace game {

// _COUNT is one past the last kind, so real kinds run from 1 to 3; a new one goes before it and
// raises it.
enum class ECollectableItemType : std::int32_t { _NULL = 0, Parts = 1, Boxes = 2, Money = 3, _COUNT = 4 };
enum class EProducerType : std::int32_t { _NULL = 0, Part = 1, Package = 2, Truck = 3, _COUNT = 4 };

// The enum value's name ("Parts"), as log lines print it.
std::string_view ToString(ECollectableItemType type);
std::string_view ToString(EProducerType type);

}  // namespace game

template <>
struct engine::EnumTraits<game::ECollectableItemType> {
  // The size 5 covers the three kinds plus _NULL and _COUNT. If it is raised without adding a
  // pair, the last entry has an empty name and value 0.
  static constexpr std::array<std::pair<std::string_view, game::ECollectableItemType>, 5> entries{{
      {"_NULL", game::ECollectableItemType::_NULL},
      {"Parts", game::ECollectableItemType::Parts},
      {"Boxes", game::ECollectableItemType::Boxes},
      {"Money", game::ECollectableItemType::Money},
      {"_COUNT", game::ECollectableItemType::_COUNT},
  }};
};

template <>
struct engine::EnumTraits<game::EProducerType> {
  static constexpr std::array<std::pair<std::string_view, game::EProducerType>, 5> entries{{
      {"_NULL", game::EProducerType::_NULL},
      {"Part", game::EProducerType::Part},
      {"Package", game::EProducerType::Package},
      {"Truck", game::EProducerType::Truck},
      {"_COUNT", game::EProducerType::_COUNT},
  }};
};
