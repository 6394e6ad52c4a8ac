#pragma once
// The fixture of the game shell's tests: a fresh runtime with every game component registered,
// the shell's tables and an empty save folder (shell_tables.h), the Debugger's plain and debug
// lines switched on; the log lines of the test are read without their time stamps.
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "game/flow/shell_tables.h"
#include "game/framework/debugger.h"
#include "game/game_setup.h"
#include "tests/game/framework/logging_test_base.h"

namespace shell_test {

class ShellTest : public testing_support::LoggingTest {
 protected:
  void SetUp() override {
    LoggingTest::SetUp();
    game::RegisterGameComponents();
    BV::Debugger::SetLogSwitch(true);
    BV::Debugger::SetIsDebug(true);
  }

  // The test's log lines without time stamps, and its error lines.
  std::vector<std::string> Lines() const { return log.Unstamped(); }
  std::vector<std::string> Errors() const { return log.Unstamped(engine::LogType::Error); }
  // The lines that start with one of `prefixes`, in order.
  std::vector<std::string> LinesStartingWith(const std::vector<std::string>& prefixes) const {
    return log.UnstampedStartingWith(prefixes);
  }
  bool Logged(const std::string& line) const { return log.LoggedLine(line); }

  ShellTables tables;
};

}  // namespace shell_test
