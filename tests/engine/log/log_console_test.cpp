/*
 * Emits tagged messages with standard output captured and compares the printed line with the text
 * a subscriber received.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"

namespace {

using engine::LogStream;

// The console shows lines without colour tags; subscribers (the log file) get them as written.
TEST(LogConsoleTest, ColourTagsAreLeftOffTheConsoleButKeptForSubscribers) {
  struct Case {
    const char* message;
    const char* console;
  };
  // Tags may nest, and other markup stays. An unknown colour name keeps both its opening and its
  // closing tag.
  const Case cases[] = {
      {"<color=green>-Debug- 开始做饼</color>", "-Debug- 开始做饼"},
      {"<color=#FF0000> [TalkingData] 关卡:3 </color>", " [TalkingData] 关卡:3 "},
      {"a <color=red>b <color=blue>c</color></color> d", "a b c d"},
      {"1 < 2 and <b>bold</b> stay", "1 < 2 and <b>bold</b> stay"},
      {"<color=nosuch>unknown colour</color>", "<color=nosuch>unknown colour</color>"},
  };
  std::vector<std::string> received;
  auto id = LogStream::Subscribe(
      [&](const std::string& m, const std::string&, engine::LogType) { received.push_back(m); });
  // The switch is shared static state, so its old value is put back at the end.
  const bool wasOn = LogStream::ConsoleEnabled();
  LogStream::SetConsoleEnabled(true);
  for (const Case& c : cases) {
    // Capture has to start before Emit, and reading it ends it, hence one pair per case.
    testing::internal::CaptureStdout();
    LogStream::Emit(c.message, "", engine::LogType::Log);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(c.console) + "\n");
    EXPECT_EQ(received.back(), c.message);
  }
  LogStream::SetConsoleEnabled(wasOn);
  LogStream::Unsubscribe(id);
}

}  // namespace
