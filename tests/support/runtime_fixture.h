#pragma once
// A test fixture with a fresh runtime and the log stream recorded.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/log/log.h"

namespace testing_support {

struct LogLine {
  std::string message;
  std::string stack;
  engine::LogType type;
};

// Records every message of the runtime's log stream while it lives.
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
