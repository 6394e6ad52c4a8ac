#pragma once
// One keyed parameter of a custom analytics event.
#include <cstdint>
#include <string>
#include <variant>

#include "game/save/obj_item.h"

namespace game {

// A parameter's value: none, a text, an integer or a bag entry (the spend item of an upgrade).
using EventValue = std::variant<std::monostate, std::string, std::int64_t, ObjItem>;

// The value's text: empty for none, the text, the integer in decimal, "ObjItem(ID x count)".
std::string EventValueText(const EventValue& value);

struct CustomEventArgs {
  std::string m_evtKey;
  EventValue m_evtValue;

  CustomEventArgs() = default;
  CustomEventArgs(std::string key, EventValue value)
      : m_evtKey(std::move(key)), m_evtValue(std::move(value)) {}

  // "EventArg: Key = {key}   Value = {value's text}".
  std::string ToString() const;
};

}  // namespace game
