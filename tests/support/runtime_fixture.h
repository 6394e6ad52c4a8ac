#pragma once
// A test fixture with a fresh runtime and the log stream recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/log/log.h"

namespace testing_support {

struct LogLine {
  std::string message;
  std::string stack;
  engine::LogType type;
};

// Records every message of the runtime's log stream while it lives. The Unstamped views cut off
// the time stamp the Debugger writes in front ("[12:00:00.000]: "), so tests compare whole lines.
class LogRecorder {
 public:
  LogRecorder();
  ~LogRecorder();
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  std::vector<std::string> Messages() const;
  // Messages of one type only.
  std::vector<std::string> Messages(engine::LogType type) const;
  bool Contains(const std::string& fragment) const;
  void Clear() { lines_.clear(); }

  // Every message without its time stamp, in order.
  std::vector<std::string> Unstamped() const;
  // Messages of one type without their time stamps, in order.
  std::vector<std::string> Unstamped(engine::LogType type) const;
  // Messages without time stamps that start with one of `prefixes`, in order.
  std::vector<std::string> UnstampedStartingWith(const std::vector<std::string>& prefixes) const;
  // True when one message without its time stamp is exactly `line`.
  bool LoggedLine(const std::string& line) const;

 private:
  std::vector<LogLine> lines_;
  engine::LogStream::SubscriberId id_;
};

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Steps `frames` frames of the deterministic clock.
  void Frames(int frames);

  LogRecorder log;
};

}  // namespace testing_support
