/*
 * Delivers log messages to standard output and to subscribers, all on the calling thread. The
 * Debug functions add a type and a file:line text and call LogStream::Emit, which prints first and
 * then calls the subscribers one at a time. The subscriber list lives in one process-wide state
 * that a callback may change while Emit is running, so Emit works by id and looks the entry up
 * again after a call.
 */
#include "engine/log/log.h"

#include <fmt/format.h>

#include <cstdio>
#include <vector>

#include "engine/base/launch_settings.h"
#include "engine/base/text_markup.h"

namespace engine {
namespace {

struct Subscription {
  LogStream::SubscriberId id;
  LogSubscriber fn;
  // Set while fn runs, so a message logged from inside fn skips this subscriber instead of
  // recursing without end.
  bool dispatching = false;
};

struct LogState {
  std::vector<Subscription> subscribers;
  // Incremented before use, so the first id is 1.
  LogStream::SubscriberId nextId = 0;
};

LogState& State() {
  // Built on first use, so logging from another file's static initialiser finds it ready.
  static LogState state;
  return state;
}

std::string StackText(const char* file, int line) {
  return fmt::format("at {}:{}", file, line);
}

}  // namespace

const char* ToString(LogType type) {
  switch (type) {
    case LogType::Error:
      return "Error";
    case LogType::Assert:
      return "Assert";
    case LogType::Warning:
      return "Warning";
    case LogType::Log:
      return "Log";
    case LogType::Exception:
      return "Exception";
  }
  return "Unknown";
}

LogStream::SubscriberId LogStream::Subscribe(LogSubscriber subscriber) {
  auto& s = State();
  s.subscribers.push_back({++s.nextId, std::move(subscriber)});
  return s.nextId;
}

void LogStream::Unsubscribe(SubscriberId id) {
  auto& subs = State().subscribers;
  for (auto it = subs.begin(); it != subs.end(); ++it) {
    if (it->id == id) {
      subs.erase(it);
      return;
    }
  }
}

void LogStream::Emit(const std::string& message, const std::string& stack, LogType type) {
  auto& s = State();
  if (LaunchSettings::Get().logConsole) {
    // Standard error is kept for the command line's own one-line failures. Colour tags mean
    // nothing on a terminal; subscribers (the log file) still get the message as written.
    std::fprintf(stdout, "%s\n", StripColorMarkup(message).c_str());
    std::fflush(stdout);
  }
  // Ids, not iterators: a subscriber may subscribe or unsubscribe while we dispatch.
  std::vector<SubscriberId> ids;
  ids.reserve(s.subscribers.size());
  // A subscriber added by a callback is not in this list and misses the current message; one
  // removed before its turn is no longer found and is skipped.
  for (auto& sub : s.subscribers) ids.push_back(sub.id);
  for (auto id : ids) {
    for (auto& sub : s.subscribers) {
      if (sub.id != id || sub.dispatching) continue;
      sub.dispatching = true;
      LogSubscriber fn = sub.fn;  // the subscriber may unsubscribe itself
      fn(message, stack, type);
      // The callback may have grown or shrunk the vector, which can leave sub dangling, so the
      // flag is cleared through a fresh search by id.
      for (auto& again : s.subscribers)
        if (again.id == id) again.dispatching = false;
      break;
    }
  }
}

void LogStream::SetConsoleEnabled(bool enabled) {
  LaunchSettings::Get().logConsole = enabled;
}
bool LogStream::ConsoleEnabled() {
  return LaunchSettings::Get().logConsole;
}

namespace Debug {
void Log(std::string_view message, const char* file, int line) {
  LogStream::Emit(std::string(message), StackText(file, line), LogType::Log);
}
void LogWarning(std::string_view message, const char* file, int line) {
  LogStream::Emit(std::string(message), StackText(file, line), LogType::Warning);
}
void LogError(std::string_view message, const char* file, int line) {
  LogStream::Emit(std::string(message), StackText(file, line), LogType::Error);
}
void LogAssertion(std::string_view message, const char* file, int line) {
  LogStream::Emit(std::string(message), StackText(file, line), LogType::Assert);
}
void LogException(const std::exception& error, const char* file, int line) {
  LogStream::Emit(error.what(), StackText(file, line), LogType::Exception);
}
}  // namespace Debug

}  // namespace engine
