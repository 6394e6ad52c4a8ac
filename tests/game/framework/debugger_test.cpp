/*
 * Checks the Debugger from both sides: what its own operations write to the engine's log, and what
 * its hook does with lines that arrive there from anywhere. The hook feeds the history, Debug.log,
 * the callback and the console. First use starts the Debugger, so a test calls Start() only where
 * nothing else would do so in time. The switches and the console's open flag are static, and tests
 * that depend on them set them first.
 */
#include "game/framework/debugger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "engine/core/application.h"
#include "game/framework/console_mgr.h"
#include "game/framework/singleton.h"
#include "logging_test_base.h"
#include "support/fixed_wall_clock.h"
#include "support/runtime_fixture.h"
#include "support/scratch_folder.h"

namespace {

using engine::LogType;
namespace fs = std::filesystem;

// Binary mode returns the byte-order mark and line ends exactly as stored. A file that can't be
// opened gives an empty string.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// The text after the "[HH:mm:ss.fff]: " stamp, or "<unstamped>" when the line has none.
std::string Unstamped(const std::string& line) {
  // Static, so the pattern is compiled once. It is anchored at the start, which makes the length
  // of the match the right place to cut.
  static const std::regex stamp(R"(^\[\d\d:\d\d:\d\d\.\d\d\d\]: )");
  std::smatch m;
  if (!std::regex_search(line, m, stamp)) return "<unstamped>";
  return line.substr(m.length(0));
}

// Adds a data folder of its own to the logging fixture, so each test has a separate Debug.log.
class DebuggerTest : public testing_support::LoggingTest {
 protected:
  // The log file's lines after the byte-order mark.
  std::vector<std::string> FileLines() {
    std::string text = ReadFile(dir / "Debug.log");
    // The mark is checked here for every test that reads the file. With fewer than three bytes the
    // substr below throws, so a missing file fails the test instead of passing as empty.
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    std::vector<std::string> lines;
    std::istringstream in(text.substr(3));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // The logger makes the data folder itself, so the scratch folder starts absent.
  testing_support::ScratchFolder scratch{"bv_debugger", false};
  // Declared between the other two because it reads scratch and dataFolder reads it.
  fs::path dir = scratch.path();
  testing_support::ScopedDataFolder dataFolder{dir};
};

TEST_F(DebuggerTest, SwitchesGateEachOperation) {
  struct Case {
    const char* name;
    bool logSwitch;
    bool isDebug;
    // The plain text form of each operation. The parameter type picks it from the overloads when
    // the address is taken.
    void (*op)(std::string_view);
    LogType channel;
    bool written;
  };
  // Log and LogWarning follow the log switch, LogDebug follows only the debug switch, and LogError
  // follows neither.
  const Case cases[] = {
      {"Log, initial switches", false, true, &BV::Debugger::Log, LogType::Log, false},
      {"LogWarning, initial switches", false, true, &BV::Debugger::LogWarning, LogType::Warning,
       false},
      {"LogDebug, initial switches", false, true, &BV::Debugger::LogDebug, LogType::Log, true},
      {"LogError, initial switches", false, true, &BV::Debugger::LogError, LogType::Error, true},
      {"Log, switch on", true, true, &BV::Debugger::Log, LogType::Log, true},
      {"LogWarning, switch on", true, true, &BV::Debugger::LogWarning, LogType::Warning, true},
      {"LogDebug, debugging off", true, false, &BV::Debugger::LogDebug, LogType::Log, false},
      {"LogError, everything off", false, false, &BV::Debugger::LogError, LogType::Error, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both switches are set in every round, because the values of the previous case would
    // otherwise remain.
    BV::Debugger::SetLogSwitch(c.logSwitch);
    BV::Debugger::SetIsDebug(c.isDebug);
    // Cleared after the switches are set, so only the line from the operation itself is counted.
    log.Clear();
    c.op("hello");
    if (c.written) {
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_EQ(Unstamped(log.lines()[0].message), "hello");
      EXPECT_EQ(log.lines()[0].type, c.channel);
    } else {
      EXPECT_TRUE(log.lines().empty());
    }
  }
}

TEST_F(DebuggerTest, StampIsTheLocalTimeOfDayToTheMillisecond) {
  // 2023-11-14 22:13:20.0456 UTC; one hour east of UTC it is 23:13:20 local.
  testing_support::FixedWallClock clock(1'700'000'000'045'600, 3600);
  // 45.6 ms is cut to 045, not rounded up to 046.
  EXPECT_EQ(BV::Debugger::Stamp("x"), "[23:13:20.045]: x");
}

TEST_F(DebuggerTest, InitialSwitchesAreDebugOnLogOff) {
  EXPECT_FALSE(BV::Debugger::logSwitch());
  EXPECT_TRUE(BV::Debugger::isDebug());
}

TEST_F(DebuggerTest, ParamsAreFormattedBeforeTheStamp) {
  // Log and LogWarning are off at first; without this only two of the five lines would arrive.
  BV::Debugger::SetLogSwitch(true);
  BV::Debugger::LogError("File is Error: {0} {1}", "a.txt", 42);
  // Items may repeat and come in any order.
  BV::Debugger::LogDebug("{1}-{0}-{1}", 1, "x");
  BV::Debugger::LogWarning("{0:D2}:{1:D2}", 5, 7);
  BV::Debugger::Log("flag {0}", true);
  // Without arguments no formatting takes place, so braces in a ready-made text survive.
  BV::Debugger::Log("no params keeps {0} as it is");
  auto messages = log.Messages();
  ASSERT_EQ(messages.size(), 5u);
  EXPECT_EQ(Unstamped(messages[0]), "File is Error: a.txt 42");
  EXPECT_EQ(Unstamped(messages[1]), "x-1-x");
  EXPECT_EQ(Unstamped(messages[2]), "05:07");
  EXPECT_EQ(Unstamped(messages[3]), "flag True");
  EXPECT_EQ(Unstamped(messages[4]), "no params keeps {0} as it is");
}

TEST_F(DebuggerTest, LogWithTimeMapsTypesToOperations) {
  BV::Debugger::SetLogSwitch(true);
  struct Case {
    LogType type;
    LogType channel;
  };
  // The Debugger has no separate operation for two of the types: Exception is written as an error
  // and Assert as a warning.
  const Case cases[] = {{LogType::Error, LogType::Error},
                        {LogType::Exception, LogType::Error},
                        {LogType::Assert, LogType::Warning},
                        {LogType::Warning, LogType::Warning},
                        {LogType::Log, LogType::Log}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::ToString(c.type));
    log.Clear();
    BV::Debugger::LogWithTime("t", c.type);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].type, c.channel);
    EXPECT_EQ(Unstamped(log.lines()[0].message), "t");
  }
  log.Clear();
  // 9 matches none of the types, and such a line is dropped without falling back to another
  // channel.
  BV::Debugger::LogWithTime("t", static_cast<LogType>(9));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(DebuggerTest, LogWithTimeWarningStillFollowsTheSwitch) {
  // The log switch is still off, so the warning is lost, while the exception goes through
  // LogError, which no switch holds back.
  BV::Debugger::LogWithTime("w", LogType::Warning);
  BV::Debugger::LogWithTime("e", LogType::Exception);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].type, LogType::Error);
}

TEST_F(DebuggerTest, LogExceptionWritesTheExceptionTextWithoutStamp) {
  BV::Debugger::LogException(std::runtime_error("boom"));
  ASSERT_EQ(log.lines().size(), 1u);
  // The message is what() alone and keeps its own Exception channel, unlike LogWithTime, which
  // turns that type into an error.
  EXPECT_EQ(log.lines()[0].message, "boom");
  EXPECT_EQ(log.lines()[0].type, LogType::Exception);
}

TEST_F(DebuggerTest, HistoryKeepsTheLastSixteenOldestFirst) {
  // The lines below go straight to the engine's log, so the hook has to be in place before them.
  BV::Debugger::Start();
  for (int i = 0; i < 20; ++i) engine::Debug::Log("m" + std::to_string(i));
  const auto& history = BV::Debugger::history();
  // 20 lines into 16 places: m0 to m3 are pushed out and m4 becomes the oldest.
  ASSERT_EQ(history.size(), 16u);
  EXPECT_EQ(history.front(), "m4");
  EXPECT_EQ(history.back(), "m19");
  std::string sb = "prefix\n";
  // Appends to the text already there and ends every entry with a newline.
  BV::Debugger::GetHistory(sb);
  std::string expected = "prefix\n";
  for (int i = 4; i < 20; ++i) expected += "m" + std::to_string(i) + "\n";
  EXPECT_EQ(sb, expected);
}

TEST_F(DebuggerTest, ErrorsOpenTheConsoleUnlessTheyMentionJava) {
  struct Case {
    LogType type;
    const char* text;
    bool opens;
  };
  // Only Error and Exception can open the console, and the search for "java" is case-sensitive, so
  // a capital J doesn't hold it back.
  const Case cases[] = {
      {LogType::Error, "crash in java bridge", false},
      {LogType::Exception, "java.lang.NullPointerException", false},
      {LogType::Error, "plain error", true},
      {LogType::Exception, "plain exception", true},
      {LogType::Warning, "a warning", false},
      {LogType::Assert, "an assert", false},
      {LogType::Log, "a line", false},
      {LogType::Error, "Java with a capital letter", true},
  };
  BV::Debugger::Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The console stays open once opened, so it is closed before each case.
    BV::ConsoleMgr::SetIsOpen(false);
    // Emit takes the stack as an argument, which keeps the case independent of a real call stack.
    engine::LogStream::Emit(c.text, "stack", c.type);
    EXPECT_EQ(BV::ConsoleMgr::IsOpen(), c.opens);
  }
}

TEST_F(DebuggerTest, ThreadStackReplacesTheStackOfTheNextWarningOnly) {
  std::vector<std::string> stacks;
  // The callback receives the stack after any replacement, so this list shows what the hook
  // decided on.
  BV::Debugger::OnLogCallBack() = [&](const std::string&, const std::string& stack, LogType) {
    stacks.push_back(stack);
  };
  BV::Debugger::threadStack() = "abc";
  engine::LogStream::Emit("careful", "real stack", LogType::Warning);
  // The replacement is used up by one message, so the error that follows has its own stack again.
  EXPECT_EQ(BV::Debugger::threadStack(), "");
  engine::LogStream::Emit("again", "second stack", LogType::Error);
  BV::Debugger::threadStack() = "ignored";
  engine::LogStream::Emit("plain", "plain stack", LogType::Log);
  // A plain line also clears the stored stack but doesn't use it: the callback still gets "plain
  // stack".
  EXPECT_EQ(BV::Debugger::threadStack(), "");

  EXPECT_EQ(stacks, (std::vector<std::string>{"abc", "second stack", "plain stack"}));
  // Plain lines have no stack line in the file.
  EXPECT_EQ(FileLines(),
            (std::vector<std::string>{"careful", "abc", "again", "second stack", "plain"}));
}

TEST_F(DebuggerTest, StartTwiceRegistersTheHookOnce) {
  BV::Debugger::Start();
  BV::Debugger::Start();
  EXPECT_TRUE(BV::Debugger::isStart());
  int calls = 0;
  BV::Debugger::OnLogCallBack() = [&](const std::string&, const std::string&, LogType) { ++calls; };
  engine::Debug::Log("once");
  // A hook registered twice would give two calls and two history entries for this one line.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(BV::Debugger::history().size(), 1u);
}

TEST_F(DebuggerTest, FirstUseLogsStartWhenTheSwitchIsOnAtThatMoment) {
  // "Debugger start" goes through Log, which is off at first use: nothing is written.
  BV::Debugger::Start();
  EXPECT_TRUE(log.lines().empty());
  // The file already exists with its byte-order mark, which FileLines checks, and holds nothing
  // else.
  EXPECT_TRUE(FileLines().empty());
}

TEST_F(DebuggerTest, ShutDownUnhooksLogsAndClosesTheFile) {
  // This first use starts the Debugger before the switch turns on, so no start line is logged and
  // "before" is message 0.
  BV::Debugger::SetLogSwitch(true);
  engine::Debug::Log("before");
  BV::Debugger::ShutDown();
  EXPECT_FALSE(BV::Debugger::isStart());
  engine::Debug::Log("after");
  // The closing line reaches the engine's log at index 1 but neither the history nor the file, so
  // the hook is already off when it is written.
  EXPECT_EQ(Unstamped(log.Messages()[1]), "Debugger ShutDown");
  EXPECT_EQ(BV::Debugger::history().back(), "before");
  EXPECT_EQ(FileLines(), (std::vector<std::string>{"before"}));
}

TEST_F(DebuggerTest, HookIsNotReenteredByMessagesLoggedFromTheCallback) {
  int calls = 0;
  BV::Debugger::OnLogCallBack() = [&](const std::string&, const std::string&, LogType) {
    ++calls;
    // Logging from inside the callback would call the callback again without end if the hook could
    // be re-entered. The inner line still reaches the engine's log, but the hook skips it, so the
    // history holds only "outer".
    BV::Debugger::LogError("from the callback");
  };
  engine::Debug::LogError("outer");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(BV::Debugger::history().size(), 1u);
  EXPECT_TRUE(log.Contains("from the callback"));
}

TEST_F(DebuggerTest, LogFileIsEmptiedAtStartAndHoldsEveryRoutedMessage) {
  fs::create_directories(dir);
  // Leftover text from an earlier run; it must be gone once the Debugger has opened the file.
  std::ofstream(dir / "Debug.log") << "old content\n";
  BV::Debugger::SetLogSwitch(true);
  BV::Debugger::Log("中文 line");
  engine::Debug::LogError("engine error");
  std::vector<std::string> lines = FileLines();
  // One line for the plain message and two for the error, whose stack follows it.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Unstamped(lines[0]), "中文 line");
  EXPECT_EQ(lines[1], "engine error");
  // rfind with position 0 can match only at the start, so this checks that the stack line begins
  // with "at ".
  EXPECT_EQ(lines[2].rfind("at ", 0), 0u) << lines[2];
}

TEST_F(DebuggerTest, EditorRunsKeepTheLogInTheWorkingFolder) {
  fs::create_directories(dir);
  // The working folder belongs to the whole process, so it is saved here and put back before the
  // checks.
  const fs::path previous = fs::current_path();
  fs::current_path(dir);
  // The data path is kept apart from the working folder so that the two possible places for the
  // log differ.
  engine::Application::SetPersistentDataPath(dir / "data");
  // Set before Start(), because the choice of folder is made when the log file is opened.
  engine::Application::SetIsEditor(true);
  BV::Debugger::Start();
  engine::Debug::LogError("in the editor");
  BV::ResetSingletons();  // the Debugger starts over
  fs::current_path(previous);
  engine::Application::SetIsEditor(false);
  EXPECT_TRUE(fs::exists(dir / "Debug.log"));
  EXPECT_FALSE(fs::exists(dir / "data" / "Debug.log"));
  EXPECT_NE(ReadFile(dir / "Debug.log").find("in the editor"), std::string::npos);
}

TEST_F(DebuggerTest, UnopenableLogFileIsReportedOnceAndTheGameGoesOn) {
  // A plain file where the folder should be makes the log file impossible to create.
  fs::create_directories(dir);
  std::ofstream(dir / "blocker") << "x";
  // The log path now runs through a regular file, so neither the folder nor Debug.log can be made
  // there.
  engine::Application::SetPersistentDataPath(dir / "blocker");
  BV::Debugger::Start();
  engine::Debug::LogError("still logged");
  engine::Debug::LogError("and again");
  // Two errors are logged after the failed start, so a report for each attempted write would push
  // the count above 1.
  int reports = 0;
  for (const auto& line : log.lines())
    if (line.message.find("Debug.log could not be opened") != std::string::npos) ++reports;
  EXPECT_EQ(reports, 1);
  // The history is kept in memory and goes on working without the file.
  EXPECT_EQ(BV::Debugger::history().back(), "and again");
}

}  // namespace
