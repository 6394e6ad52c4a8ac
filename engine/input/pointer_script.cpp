/*
 * Turns JSON text into a list of pointer events and refuses the whole input at the first bad one.
 * LoadPointerScript reads the file under a size cap and hands the text to ParsePointerScript,
 * which runs ParseEvents and squeezes its error onto one line. ParseEvents gives ReadEvent the
 * frame of the event before, so the order check needs the array read front to back. The readers
 * return an error text, with empty meaning success, and ParseEvents puts the file name and event
 * number in front.
 */
#include "engine/input/pointer_script.h"

#include "engine/base/one_line.h"
#include "engine/system/files.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

namespace engine {
namespace {

using ScriptJson = nlohmann::json;

// Used both ways: ActionNamed searches by word, ToString by action. An action without a row cannot
// be named in a script and prints as "unknown". ToString returns data() as a C string, so the
// texts must stay whole literals, which end in a null.
constexpr std::array<std::pair<std::string_view, PointerAction>, 9> kActions{{
    {"down", PointerAction::Down},
    {"move", PointerAction::Move},
    {"up", PointerAction::Up},
    {"pause", PointerAction::Pause},
    {"resume", PointerAction::Resume},
    {"focus", PointerAction::Focus},
    {"blur", PointerAction::Blur},
    {"quit", PointerAction::Quit},
    {"reload", PointerAction::Reload},
}};

bool MovesPointer(PointerAction a) {
  return a == PointerAction::Down || a == PointerAction::Move || a == PointerAction::Up;
}

std::optional<PointerAction> ActionNamed(std::string_view name) {
  for (auto& [text, action] : kActions)
    if (text == name) return action;
  return std::nullopt;
}

// Reads "x" or "y"; returns an error text or empty.
std::string ReadCoordinate(const ScriptJson& e, const char* key, float& out) {
  auto it = e.find(key);
  if (it == e.end()) return std::string("\"") + key + "\" is missing";
  if (!it->is_number()) return std::string("\"") + key + "\" must be a number";
  // A number beyond the float range would become an infinite pointer position downstream.
  const double value = it->get<double>();
  // With IEEE floats, 1e39 is finite as a double but infinite as a float, so it is refused.
  if (!std::isfinite(static_cast<float>(value)))
    return std::string("\"") + key + "\" is out of range for a screen position";
  out = static_cast<float>(value);
  return {};
}

// Reads one event; returns an error text (without the file and event prefix) or empty.
std::string ReadEvent(const ScriptJson& e, std::uint64_t previousFrame, PointerEvent& out) {
  if (!e.is_object()) return "expected an object with \"frame\" and \"action\"";
  // Runs before the required fields are looked up, so a misspelt "frmae" is reported by its own
  // name and not as a missing "frame".
  for (auto& [key, value] : e.items()) {
    (void)value;
    if (key != "frame" && key != "action" && key != "x" && key != "y")
      return "unknown field \"" + key + "\"";
  }
  auto frame = e.find("frame");
  if (frame == e.end()) return "\"frame\" is missing";
  // The library stores 10 as unsigned, -1 as signed and 10.0 as a float, so only the first passes.
  // Unsigned values skip the int64 read, where one above the signed range would come out negative.
  if (!frame->is_number_integer() ||
      (!frame->is_number_unsigned() && frame->get<std::int64_t>() < 0))
    return "\"frame\" must be a whole number of at least 0";
  out.frame = frame->get<std::uint64_t>();
  // Equal frames pass, so a "down" and an "up" may share one frame.
  if (out.frame < previousFrame)
    return "\"frame\" must not be earlier than the event before (" + std::to_string(previousFrame) +
           ")";
  auto action = e.find("action");
  if (action == e.end()) return "\"action\" is missing";
  // The type is tested first because get<std::string>() throws on a non-string, and this runs
  // outside the try block in ParseEvents.
  auto parsed = action->is_string() ? ActionNamed(action->get<std::string>()) : std::nullopt;
  if (!parsed) return "\"action\" must be down, move, up, pause, resume, focus, blur or quit";
  out.action = *parsed;
  if (!MovesPointer(out.action)) {
    if (e.contains("x") || e.contains("y"))
      return std::string("\"") + (e.contains("x") ? "x" : "y") + "\" is not allowed with \"" +
             ToString(out.action) + "\"";
    return {};
  }
  if (auto err = ReadCoordinate(e, "x", out.position.x); !err.empty()) return err;
  return ReadCoordinate(e, "y", out.position.y);
}

Result<PointerScript> ParseEvents(const std::string& text, const std::string& fileName) {
  ScriptJson doc;
  // The JSON library reports bad text by throwing: this is where its exceptions end.
  try {
    doc = ScriptJson::parse(text);
  } catch (const ScriptJson::parse_error& e) {
    return Fail(fileName + ": not valid JSON (byte " + std::to_string(e.byte) + ")");
  } catch (const ScriptJson::exception&) {
    // A number too large for a double is refused by the parser with its own exception type.
    return Fail(fileName + ": not valid JSON (a number out of range)");
  }
  if (!doc.is_array()) return Fail(fileName + ": expected a JSON array of pointer events");
  PointerScript script;
  script.events.reserve(doc.size());
  std::uint64_t previousFrame = 0;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    PointerEvent event;
    if (auto err = ReadEvent(doc[i], previousFrame, event); !err.empty())
      return Fail(fileName + ": event " + std::to_string(i) + ": " + err);
    previousFrame = event.frame;
    script.events.push_back(event);
  }
  return script;
}

}  // namespace

const char* ToString(PointerAction action) {
  for (auto& [text, a] : kActions)
    if (a == action) return text.data();
  return "unknown";
}

Result<PointerScript> ParsePointerScript(const std::string& text, const std::string& fileName) {
  Result<PointerScript> script = ParseEvents(text, fileName);
  // Keys and paths quoted from outside must not split the error line.
  if (!script) return Fail(OneLine(script.error()));
  return script;
}

Result<PointerScript> LoadPointerScript(const std::string& path) {
  const BoundedRead read = Files::ReadAtMost(path, kMaxInputFileBytes);
  if (!read.bytes) {
    // The shift by 20 divides by 1048576, which shows the byte limit in whole megabytes.
    return Fail(OneLine(path + (read.tooLarge ? ": the pointer script is larger than " +
                                                     std::to_string(kMaxInputFileBytes >> 20) +
                                                     " MB"
                                               : ": cannot read the pointer script")));
  }
  return ParsePointerScript(*read.bytes, path);
}

}  // namespace engine
