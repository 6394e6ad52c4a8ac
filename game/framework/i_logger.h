#pragma once
// A sink for log lines (the log file).
#include <string_view>

namespace BV {

class ILogger {
 public:
  virtual ~ILogger() = default;
  // Flushes and closes the sink; later writes do nothing.
  virtual void ShutDown() = 0;
  // Writes one line.
  virtual void Write(std::string_view str) = 0;
};

}  // namespace BV
