/*
 * Collects log messages through a stream subscription and gives each runtime test a clean start
 * and end. The fixture's recorder subscribes when the fixture is constructed, before SetUp runs,
 * and SetUp does not clear it. The query methods scan the stored lines in arrival order and return
 * copies, cutting the stamp off only at that point.
 */
#include "support/runtime_fixture.h"

#include "engine/core/runtime.h"
#include "support/recording_component.h"

namespace testing_support {

LogRecorder::LogRecorder() {
  // The callback holds this object's address, so the destructor must unsubscribe before the lines
  // go away.
  id_ = engine::LogStream::Subscribe(
      [this](const std::string& m, const std::string& s, engine::LogType t) {
        lines_.push_back({m, s, t});
      });
}

LogRecorder::~LogRecorder() {
  engine::LogStream::Unsubscribe(id_);
}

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

// Searches the raw message, stamp included, unlike LoggedLine, which needs the whole unstamped
// text to match.
bool LogRecorder::Contains(const std::string& fragment) const {
  for (auto& l : lines_)
    if (l.message.find(fragment) != std::string::npos) return true;
  return false;
}

namespace {

// "[hh:mm:ss.mmm]: " in front of a message, as the Debugger's lines carry it.
std::string WithoutLogStamp(const std::string& message) {
  // "[12:00:00.000]: " has its brackets at 0 and 13, the colon at 14 and the space at 15, which
  // makes 16 characters.
  constexpr std::size_t kStamp = 16;
  // The length test comes first to keep the indexes in range; the digits themselves are not
  // checked.
  if (message.size() >= kStamp && message[0] == '[' && message[13] == ']' && message[14] == ':' &&
      message[15] == ' ')
    return message.substr(kStamp);
  return message;
}

}  // namespace

std::vector<std::string> LogRecorder::Unstamped() const {
  std::vector<std::string> out;
  for (auto& l : lines_) out.push_back(WithoutLogStamp(l.message));
  return out;
}

std::vector<std::string> LogRecorder::Unstamped(engine::LogType type) const {
  std::vector<std::string> out;
  for (auto& l : lines_)
    if (l.type == type) out.push_back(WithoutLogStamp(l.message));
  return out;
}

std::vector<std::string> LogRecorder::UnstampedStartingWith(
    const std::vector<std::string>& prefixes) const {
  std::vector<std::string> out;
  for (auto& line : Unstamped())
    for (const auto& prefix : prefixes)
      if (line.rfind(prefix, 0) == 0) {
        out.push_back(line);
        // A line that matches several prefixes is still added once.
        break;
      }
  return out;
}

bool LogRecorder::LoggedLine(const std::string& line) const {
  for (auto& l : lines_)
    if (WithoutLogStamp(l.message) == line) return true;
  return false;
}

void RuntimeTest::SetUp() {
  engine::LogStream::SetConsoleEnabled(false);
  engine::Runtime::Reset();
  // The journal outlives runtimes: a test must not read what the one before it recorded.
  Journal::Clear();
}

void RuntimeTest::TearDown() {
  // Resetting before clearing also wipes anything recorders write during the reset.
  engine::Runtime::Reset();
  Journal::Clear();
}

void RuntimeTest::Frames(int frames) {
  for (int i = 0; i < frames; ++i) engine::Runtime::Instance().Step();
}

}  // namespace testing_support
