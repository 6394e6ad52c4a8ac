#pragma once
// The runtime's log stream. Every message anybody logs passes through here with its type and a
// stack text; subscribers (the game's file logger, tests) see each one in order. A console sink
// prints messages for headless runs unless it is silenced (--quiet).
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Message types in the runtime's numeric order.
enum class LogType : std::int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// Name of a log type ("Error", "Warning", ...); "Unknown" outside the five values.
const char* ToString(LogType type);

using LogSubscriber =
    std::function<void(const std::string& message, const std::string& stack, LogType type)>;

class LogStream {
 public:
  using SubscriberId = std::uint32_t;

  // Registers a subscriber called for every message; returns its id. Safe during a dispatch
  // (the new subscriber sees the next message).
  static SubscriberId Subscribe(LogSubscriber subscriber);
  // Unregisters a subscriber; unknown ids are ignored.
  static void Unsubscribe(SubscriberId id);
  // Sends one message to the console sink and to every subscriber in subscription order.
  // A subscriber that logs again is not re-entered for its own message (the nested message is
  // still delivered to the console and the other subscribers).
  static void Emit(const std::string& message, const std::string& stack, LogType type);
  // Turns the console sink (standard output) on or off; on by default. A launch setting
  // (engine/base/launch_settings.h): a runtime reset keeps it.
  static void SetConsoleEnabled(bool enabled);
  static bool ConsoleEnabled();
};

// The runtime's logging calls, as game code uses them. The stack text is the caller's
// file and line (there is no symbolised stack in this runtime).
namespace Debug {
void Log(std::string_view message, const char* file = __builtin_FILE(), int line = __builtin_LINE());
void LogWarning(std::string_view message, const char* file = __builtin_FILE(),
                int line = __builtin_LINE());
void LogError(std::string_view message, const char* file = __builtin_FILE(),
              int line = __builtin_LINE());
void LogAssertion(std::string_view message, const char* file = __builtin_FILE(),
                  int line = __builtin_LINE());
// Logs an exception's text as an Exception message.
void LogException(const std::exception& error, const char* file = __builtin_FILE(),
                  int line = __builtin_LINE());
}  // namespace Debug

}  // namespace engine
