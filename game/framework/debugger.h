#pragma once
// The studio's logging facade in front of the runtime's log. Lines are stamped "[HH:mm:ss.fff]: "
// with the local time; Log/LogWarning are written only with the log switch on, LogDebug only with
// debugging on, errors always. On first use it hooks the runtime's log stream, so every message
// (ours and everybody else's) is copied to "Debug.log", the console and a 16-entry history.
//
// Main thread only: the history and the file are not locked.
#include <deque>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "engine/log/log.h"
#include "game/framework/composite_format.h"

namespace BV {

class Debugger {
 public:
  using LogCallback =
      std::function<void(const std::string& str, const std::string& stack, engine::LogType type)>;

  // The most messages the history keeps.
  static constexpr std::size_t kHistorySize = 16;

  // Plain line, written while the log switch is on.
  static void Log(std::string_view str);
  // Warning line, written while the log switch is on.
  static void LogWarning(std::string_view str);
  // Error line, always written.
  static void LogError(std::string_view str);
  // Plain line, written while debugging is on.
  static void LogDebug(std::string_view str);
  // The exception itself on the exception channel, without a time stamp; always written.
  static void LogException(const std::exception& e);
  // Error/exception -> LogError, assert/warning -> LogWarning, log -> Log; other values are
  // not written.
  static void LogWithTime(std::string_view str, engine::LogType type);

  // The same, with "{0}", "{1}", ... in `str` replaced by the arguments first.
  template <class A, class... Rest>
  static void Log(std::string_view str, const A& a, const Rest&... rest) {
    if (logSwitch()) Log(CompositeFormat(str, a, rest...));
  }
  template <class A, class... Rest>
  static void LogWarning(std::string_view str, const A& a, const Rest&... rest) {
    if (logSwitch()) LogWarning(CompositeFormat(str, a, rest...));
  }
  template <class A, class... Rest>
  static void LogError(std::string_view str, const A& a, const Rest&... rest) {
    LogError(CompositeFormat(str, a, rest...));
  }
  template <class A, class... Rest>
  static void LogDebug(std::string_view str, const A& a, const Rest&... rest) {
    if (isDebug()) LogDebug(CompositeFormat(str, a, rest...));
  }

  // Registers the log hook unless it already is, then logs "Debugger start". Runs on first use.
  static void Start();
  // Unregisters the hook, logs "Debugger ShutDown" and closes the log file.
  static void ShutDown();
  // The log hook: console, file, console-open flag, stack text, OnLogCallBack, history. Called
  // by the runtime for every message; messages logged from inside it are not routed again.
  static void LogCallBack(const std::string& str, const std::string& stack, engine::LogType type);
  // Appends to the history, dropping the oldest entry beyond 16.
  static void AddToHistory(const std::string& str);
  // Appends every history entry, oldest first, each followed by a line break.
  static void GetHistory(std::string& sb);

  // When not empty, replaces the stack text of the next routed warning or error.
  static std::string& threadStack();
  // The last routed messages, oldest first.
  static std::deque<std::string>& history();
  // Called for every routed message (does nothing until set).
  static LogCallback& OnLogCallBack();

  // Whether Log/LogWarning lines are written (off at start).
  static bool logSwitch();
  static void SetLogSwitch(bool on);
  // Whether LogDebug lines are written (on at start).
  static bool isDebug();
  static void SetIsDebug(bool on);
  // True while the hook is registered.
  static bool isStart();

  // "[HH:mm:ss.fff]: str" with the local time now.
  static std::string Stamp(std::string_view str);
};

}  // namespace BV
