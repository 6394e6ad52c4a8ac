#pragma once
// The names of an enumeration's values, for scene files, dumps and messages. Plain tables: the
// scene file's codec (engine/assets/field_codec.h) reads and writes enum fields by these names.
//
//   template <> struct engine::EnumTraits<EKind> {
//     static constexpr std::array<std::pair<std::string_view, EKind>, 2> entries{{...}};
//   };
#include <array>
#include <string_view>
#include <utility>

namespace engine {

// Specialise for every enum used as a field (see above).
template <class E>
struct EnumTraits;

// The name of `value`, or "" when it has none. O(values).
template <class E>
std::string_view EnumName(E value) {
  for (auto& [name, v] : EnumTraits<E>::entries)
    if (v == value) return name;
  return "";
}

}  // namespace engine
