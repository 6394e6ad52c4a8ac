#include "support/runtime_fixture.h"

#include "engine/core/runtime.h"
#include "support/recording_component.h"

namespace testing_support {

LogRecorder::LogRecorder() {
  id_ = engine::LogStream::Subscribe([this](const std::string& m, const std::string& s, engine::LogType t) {
    lines_.push_back({m, s, t});
  });
}

LogRecorder::~LogRecorder() { engine::LogStream::Unsubscribe(id_); }

std::vector<std::string> LogRecorder::Messages() const {
  std::vector<std::string> out;
  for (auto& l : lines_) out.push_back(l.message);
  return out;
}

std::vector<std::string> LogRecorder::Messages(engine::LogType type) const {
  std::vector<std::string> out;
  for (auto& l : lines_)
    if (l.type == type) out.push_back(l.message);
  return out;
}

bool LogRecorder::Contains(const std::string& fragment) const {
  for (auto& l : lines_)
    if (l.message.find(fragment) != std::string::npos) return true;
  return false;
}

void RuntimeTest::SetUp() {
  engine::LogStream::SetConsoleEnabled(false);
  engine::Runtime::Reset();
  // The journal outlives runtimes: a test must not read what the one before it recorded.
  Journal::Clear();
}

void RuntimeTest::TearDown() {
  engine::Runtime::Reset();
  Journal::Clear();
}

void RuntimeTest::Frames(int frames) {
  for (int i = 0; i < frames; ++i) engine::Runtime::Instance().Step();
}

}  // namespace testing_support
