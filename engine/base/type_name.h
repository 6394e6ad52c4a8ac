#pragma once
// The name of a C++ type without its namespaces ("Canvas" for engine::Canvas), read at compile
// time from the compiler's own spelling of a function signature. The component registry names
// each type by it, so a component type's name is written once: where the class is declared.
//
//   static_assert(engine::TypeName<engine::Canvas>() == "Canvas");
//
// Works with g++ and clang (the desktop and web builds); a compiler that spells signatures
// another way fails the build at the check below rather than naming types wrongly.
#include <cstddef>
#include <string_view>

namespace engine {
namespace type_name_detail {

// The part of a signature after "T = " up to the first ';' or ']' (g++: "[with T = a::B; ...]",
// clang: "[T = a::B]"), without the namespaces and enclosing classes before the last "::"
// outside template arguments. Empty when the signature has no "T = ".
constexpr std::string_view Unqualified(std::string_view signature) {
  const std::size_t at = signature.find("T = ");
  if (at == std::string_view::npos) return {};
  std::string_view name = signature.substr(at + 4);
  name = name.substr(0, name.find_first_of(";]"));
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i + 1 < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

template <class T>
constexpr std::string_view Signature() {
  return __PRETTY_FUNCTION__;
}

struct Probe;

}  // namespace type_name_detail

// T's name without namespaces or enclosing classes. Compile time; the view points into static
// storage and stays valid for the whole run.
template <class T>
constexpr std::string_view TypeName() {
  return type_name_detail::Unqualified(type_name_detail::Signature<T>());
}

static_assert(TypeName<type_name_detail::Probe>() == "Probe",
              "this compiler spells function signatures in a way TypeName does not read");

}  // namespace engine
