/*
 * Puts stamped, switchable log calls in front of the engine's log and also listens to that log.
 * The calls send text to engine::Debug; the subscription made by Start delivers messages to
 * LogCallBack, which passes them to the console, the log file and a replaceable callback, then
 * adds them to a bounded history. The methods share one DebuggerState, reached through State.
 */
#include "game/framework/debugger.h"

#include <fmt/format.h>

#include <memory>

#include "engine/system/wall_clock.h"
#include "game/framework/cmd_logger.h"
#include "game/framework/console_mgr.h"
#include "game/framework/file_logger.h"
#include "game/framework/singleton.h"

namespace BV {
namespace {

// The facade's fields: process-wide, as the static facade is, and forgotten with the other plain
// singletons (BV::ResetSingletons): deleting them unhooks the log and closes the file.
struct DebuggerState : Singleton<DebuggerState> {
  ~DebuggerState() {
    // Unhooked before the file closes, so no message is delivered to a closing file. After
    // ShutDown isStart is false and the subscription is not removed twice.
    if (isStart) engine::LogStream::Unsubscribe(hookId);
    if (fileLogger) fileLogger->ShutDown();
  }
  std::string threadStack;
  std::deque<std::string> history;
  Debugger::LogCallback onLogCallBack = [](const std::string&, const std::string&,
                                           engine::LogType) {};
  std::unique_ptr<FileLogger> fileLogger;
  bool begun = false;
  bool isStart = false;
  bool isDebug = true;
  bool logSwitch = false;
  bool inHook = false;
  engine::LogStream::SubscriberId hookId = 0;
};

// The fields, set up on first use of the facade (which opens the log file and hooks the log).
// Start runs after the instance exists, since it reads the fields itself.
DebuggerState& State() {
  DebuggerState& state = DebuggerState::Instance();
  if (!state.begun) {
    // Set before Start is called, because Start calls State again and would otherwise recurse
    // without end.
    state.begun = true;
    state.fileLogger = std::make_unique<FileLogger>();
    Debugger::Start();
  }
  return state;
}

bool IsKnown(engine::LogType type) {
  const auto value = static_cast<std::int32_t>(type);
  // Takes Exception as the highest enumerator; a type placed after it would count as unknown.
  return value >= 0 && value <= static_cast<std::int32_t>(engine::LogType::Exception);
}

}  // namespace

bool Debugger::logSwitch() {
  return State().logSwitch;
}
void Debugger::SetLogSwitch(bool on) {
  State().logSwitch = on;
}
bool Debugger::isDebug() {
  return State().isDebug;
}
void Debugger::SetIsDebug(bool on) {
  State().isDebug = on;
}

std::string Debugger::Stamp(std::string_view str) {
  // At 9:05:07 and 30 milliseconds the text is preceded by "[09:05:07.030]: ".
  const engine::TimeOfDay t = engine::TimeOfDayAt(engine::WallClock::LocalMicros());
  return fmt::format("[{:02}:{:02}:{:02}.{:03}]: {}", t.hour, t.minute, t.second, t.millisecond,
                     str);
}

void Debugger::Log(std::string_view str) {
  // The switch starts off, so plain messages and warnings are silent until SetLogSwitch(true).
  // Reading it goes through State, so the set-up happens even when nothing is logged.
  if (logSwitch()) engine::Debug::Log(Stamp(str));
}

void Debugger::LogWarning(std::string_view str) {
  if (logSwitch()) engine::Debug::LogWarning(Stamp(str));
}

void Debugger::LogError(std::string_view str) {
  // Called for its set-up alone: the hook must be in place before the error is logged. Errors
  // ignore both switches.
  State();
  engine::Debug::LogError(Stamp(str));
}

void Debugger::LogDebug(std::string_view str) {
  // Depends on isDebug, which starts on, and not on logSwitch.
  if (isDebug()) engine::Debug::Log(Stamp(str));
}

void Debugger::LogException(const std::exception& e) {
  State();
  engine::Debug::LogException(e);
}

void Debugger::LogWithTime(std::string_view str, engine::LogType type) {
  switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Exception:
      LogError(str);
      break;
    case engine::LogType::Assert:
    case engine::LogType::Warning:
      LogWarning(str);
      break;
    case engine::LogType::Log:
      Log(str);
      break;
  }
}

void Debugger::Start() {
  DebuggerState& state = State();
  // When this call is the first use of the facade, State has already run Start inside itself; this
  // test then prevents a second subscription.
  if (state.isStart) return;
  state.hookId = engine::LogStream::Subscribe(&Debugger::LogCallBack);
  state.isStart = true;
  Log("Debugger start");
}

void Debugger::ShutDown() {
  DebuggerState& state = State();
  // Lets a later Start subscribe again. State does not do so by itself, since begun stays set.
  state.isStart = false;
  engine::LogStream::Unsubscribe(state.hookId);
  state.hookId = 0;
  // Logged after unsubscribing, so this line does not pass through LogCallBack.
  Log("Debugger ShutDown");
  state.fileLogger->ShutDown();
}

void Debugger::LogCallBack(const std::string& str, const std::string& stack, engine::LogType type) {
  DebuggerState& state = State();
  // A message logged by the console, the file or OnLogCallBack would otherwise come back here.
  if (state.inHook) return;
  state.inHook = true;
  CmdLogger::Log(str, type);
  state.fileLogger->Write(str);
  const bool isError = type == engine::LogType::Error || type == engine::LogType::Exception;
  if (isError && str.find("java") == std::string::npos) ConsoleMgr::SetIsOpen(true);
  std::string stackText = stack;
  // Plain messages keep their stack out of the console and the file, though the callback below
  // still receives it.
  if (type != engine::LogType::Log && IsKnown(type)) {
    // A stack stored in threadStack takes the place of the delivered one. It serves one message:
    // it is cleared below even when that message was a plain one that did not use it.
    if (!state.threadStack.empty()) stackText = state.threadStack;
    CmdLogger::Log(stackText, type);
    state.fileLogger->Write(stackText);
  }
  // Copied: the callback may replace itself.
  LogCallback callback = state.onLogCallBack;
  if (callback) callback(str, stackText, type);
  state.threadStack.clear();
  AddToHistory(str);
  state.inHook = false;
}

void Debugger::AddToHistory(const std::string& str) {
  // The oldest entries leave before the new one is added, so the size afterwards is within
  // kHistorySize.
  auto& history = State().history;
  while (history.size() >= kHistorySize) history.pop_front();
  history.push_back(str);
}

void Debugger::GetHistory(std::string& sb) {
  // Appends to what sb already holds, oldest entry first.
  for (const std::string& entry : State().history) {
    sb += entry;
    sb += '\n';
  }
}

// A writable reference: text put here is used, or discarded, by the next message LogCallBack
// handles.
std::string& Debugger::threadStack() {
  return State().threadStack;
}
std::deque<std::string>& Debugger::history() {
  return State().history;
}
// May be set to an empty function, since LogCallBack tests it before the call.
Debugger::LogCallback& Debugger::OnLogCallBack() {
  return State().onLogCallBack;
}
bool Debugger::isStart() {
  return State().isStart;
}

}  // namespace BV
