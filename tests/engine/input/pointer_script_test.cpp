// Reading pointer scripts: the accepted form and one exact error line per kind of mistake.
#include "engine/input/pointer_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::PointerAction;

// Frames 3 and 9 each carry two events, so equal frame numbers are legal and keep their file
// order. Coordinates may be negative or fractional, and the events that are not pointer actions
// carry no x or y.
TEST(PointerScriptTest, ReadsEveryActionInFileOrder) {
  auto result = engine::ParsePointerScript(R"([
    {"frame": 0, "action": "down", "x": 1, "y": 2},
    {"frame": 3, "action": "move", "x": -4.5, "y": 1920},
    {"frame": 3, "action": "up", "x": 5, "y": 6},
    {"frame": 7, "action": "pause"}, {"frame": 8, "action": "resume"},
    {"frame": 9, "action": "blur"}, {"frame": 9, "action": "focus"},
    {"frame": 12, "action": "quit"}])",
                                           "s.json");
  ASSERT_TRUE(result) << result.error();
  const auto& e = result->events;
  // Must hold before the loop below, which indexes the eight expected actions by the event's
  // position.
  ASSERT_EQ(e.size(), 8u);
  const std::vector<PointerAction> actions{
      PointerAction::Down,   PointerAction::Move, PointerAction::Up,    PointerAction::Pause,
      PointerAction::Resume, PointerAction::Blur, PointerAction::Focus, PointerAction::Quit};
  for (std::size_t i = 0; i < e.size(); ++i) EXPECT_EQ(e[i].action, actions[i]) << i;
  EXPECT_EQ(e[1].frame, 3u);
  EXPECT_FLOAT_EQ(e[1].position.x, -4.5f);
  EXPECT_FLOAT_EQ(e[1].position.y, 1920.0f);
  EXPECT_EQ(e[7].frame, 12u);
}

// An empty script is a success with no events, not an error.
TEST(PointerScriptTest, EmptyArrayIsAValidScript) {
  auto result = engine::ParsePointerScript("[]", "empty.json");
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->events.empty());
}

// A script that must be refused, with the complete error line expected for it.
struct BadScript {
  const char* text;
  const char* line;
};

// Event numbers in the messages count from 0, so "event 1" is the second entry. A value of the
// wrong type is never converted: the string "1" is no frame and "10" is no coordinate. An action
// of the wrong type gives the same message as an unknown word.
TEST(PointerScriptTest, MalformedScriptsGiveOneLineNamingFileEventAndField) {
  // The two oversized numbers fail at different stages: 1e39 fits a double but exceeds the largest
  // float, about 3.4e38, so the coordinate check refuses it, while 1e777 exceeds even a double and
  // is refused as JSON. The truncated script is 31 bytes long, so byte 32 is the point just past
  // its end. The field name with a newline and an escape character must come back in escaped form,
  // which keeps the message on one line and free of terminal control codes.
  const std::vector<BadScript> cases{
      {R"([{"frame": 1, "action": "down", "x": 0, "y": 0},
           {"frame": 2, "action": "tap", "x": 0, "y": 0}])",
       "drag.json: event 1: \"action\" must be down, move, up, pause, resume, focus, blur or quit"},
      {R"([{"frame": 1, "action": 3, "x": 0, "y": 0}])",
       "drag.json: event 0: \"action\" must be down, move, up, pause, resume, focus, blur or quit"},
      {R"([{"frame": 1, "x": 0, "y": 0}])", "drag.json: event 0: \"action\" is missing"},
      {R"([{"action": "down", "x": 0, "y": 0}])", "drag.json: event 0: \"frame\" is missing"},
      {R"([{"frame": -1, "action": "down", "x": 0, "y": 0}])",
       "drag.json: event 0: \"frame\" must be a whole number of at least 0"},
      {R"([{"frame": 1.5, "action": "down", "x": 0, "y": 0}])",
       "drag.json: event 0: \"frame\" must be a whole number of at least 0"},
      {R"([{"frame": "1", "action": "down", "x": 0, "y": 0}])",
       "drag.json: event 0: \"frame\" must be a whole number of at least 0"},
      {R"([{"frame": 5, "action": "down", "x": 0, "y": 0},
           {"frame": 4, "action": "up", "x": 0, "y": 0}])",
       "drag.json: event 1: \"frame\" must not be earlier than the event before (5)"},
      {R"([{"frame": 1, "action": "down", "y": 0}])", "drag.json: event 0: \"x\" is missing"},
      {R"([{"frame": 1, "action": "move", "x": 0}])", "drag.json: event 0: \"y\" is missing"},
      {R"([{"frame": 1, "action": "up", "x": "10", "y": 0}])",
       "drag.json: event 0: \"x\" must be a number"},
      {R"([{"frame": 1, "action": "move", "x": 0, "y": 1e39}])",
       "drag.json: event 0: \"y\" is out of range for a screen position"},
      {R"([{"frame": 1, "action": "pause", "x": 3}])",
       "drag.json: event 0: \"x\" is not allowed with \"pause\""},
      {R"([{"frame": 1, "action": "down", "x": 0, "y": 0, "button": 1}])",
       "drag.json: event 0: unknown field \"button\""},
      {"[{\"frame\": 1, \"action\": \"down\", \"x\": 0, \"y\": 0, \"a\\nb\\u001b[2J\": 1}]",
       "drag.json: event 0: unknown field \"a\\nb\\x1b[2J\""},
      {R"([{"frame": 1, "action": "down", "x": 0, "y": 0}, 7])",
       "drag.json: event 1: expected an object with \"frame\" and \"action\""},
      {R"({"frame": 1, "action": "down", "x": 0, "y": 0})",
       "drag.json: expected a JSON array of pointer events"},
      {R"([{"frame": 1, "action": "down",)", "drag.json: not valid JSON (byte 32)"},
      {R"([{"frame": 1e777, "action": "down", "x": 0, "y": 0}])",
       "drag.json: not valid JSON (a number out of range)"},
  };
  for (const BadScript& c : cases) {
    // The name is only a label for messages here; the script text is passed in directly.
    auto result = engine::ParsePointerScript(c.text, "drag.json");
    EXPECT_FALSE(result) << c.text;
    // Compares the whole line, so any change of wording in the parser has to be made here too.
    EXPECT_EQ(result.error(), c.line) << c.text;
  }
}

TEST(PointerScriptTest, LoadsAFileAndNamesAMissingOne) {
  auto loaded = engine::LoadPointerScript(IF_TEST_DIR "/engine/input/drag.json");
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(loaded->events.size(), 3u);

  const std::string missing = IF_TEST_DIR "/engine/input/no_such_script.json";
  auto result = engine::LoadPointerScript(missing);
  EXPECT_FALSE(result);
  // The path appears in the message exactly as the caller gave it.
  EXPECT_EQ(result.error(), missing + ": cannot read the pointer script");
}

}  // namespace
