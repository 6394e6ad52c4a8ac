#pragma once
// Readable C++ type names for log lines.
#include <string>
#include <typeinfo>

namespace engine {

// The source-code name of `type` ("std::runtime_error"); the compiler's name when it cannot be
// decoded. One allocation; any thread.
std::string DemangledName(const std::type_info& type);

}  // namespace engine
