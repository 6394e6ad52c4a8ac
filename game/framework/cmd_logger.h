#pragma once
// Passes log messages to the in-game console by their type.
#include <exception>
#include <string_view>

#include "engine/log/log.h"

namespace BV {

class CmdLogger {
 public:
  // Error/exception -> CmdError, assert/warning -> CmdWarning, log -> CmdLog; any other
  // value is dropped.
  static void Log(std::string_view str, engine::LogType type);
  static void CmdLog(std::string_view str);
  static void CmdWarning(std::string_view str);
  static void CmdError(std::string_view str);
  // Hands the exception's text to the console.
  static void CmdException(const std::exception& e);
};

}  // namespace BV
