#pragma once
// The fixture of the game shell's tests: a fresh runtime with every game component registered,
// the shell's tables and an empty save folder (shell_tables.h), the Debugger's plain and debug
// lines switched on, and every log line of the test kept without its time stamp.
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "game/flow/game_setup.h"
#include "game/flow/shell_tables.h"
#include "game/framework/debugger.h"
#include "tests/game/framework/logging_test_base.h"

namespace shell_test {

class ShellTest : public testing_support::LoggingTest {
 protected:
  void SetUp() override {
    LoggingTest::SetUp();
    game::RegisterGameComponents();
    BV::Debugger::SetLogSwitch(true);
    BV::Debugger::SetIsDebug(true);
    logId_ = engine::LogStream::Subscribe(
        [this](const std::string& message, const std::string&, engine::LogType type) {
          lines.push_back(WithoutStamp(message));
          if (type == engine::LogType::Error) errors.push_back(WithoutStamp(message));
        });
  }
  void TearDown() override {
    engine::LogStream::Unsubscribe(logId_);
    LoggingTest::TearDown();
  }

  // The kept lines that start with one of `prefixes`, in order.
  std::vector<std::string> LinesStartingWith(const std::vector<std::string>& prefixes) const {
    std::vector<std::string> out;
    for (const auto& line : lines)
      for (const auto& prefix : prefixes)
        if (line.rfind(prefix, 0) == 0) {
          out.push_back(line);
          break;
        }
    return out;
  }
  bool Logged(const std::string& line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }

  ShellTables tables;
  std::vector<std::string> lines;
  std::vector<std::string> errors;

 private:
  static std::string WithoutStamp(const std::string& message) {
    if (message.size() > 16 && message[0] == '[' && message[13] == ']' && message[14] == ':')
      return message.substr(16);
    return message;
  }
  engine::LogStream::SubscriberId logId_ = 0;
};

}  // namespace shell_test
