/*
 * Turns event parameters into log text, choosing the format by the type the variant holds.
 */
#include "game/services/custom_event_args.h"

#include "game/framework/composite_format.h"

namespace game {

std::string EventValueText(const EventValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  // An entry with ID 3 and count 5 reads "ObjItem(3 x 5)".
  if (const auto* item = std::get_if<ObjItem>(&value))
    return BV::CompositeFormat("ObjItem({0} x {1})", item->itemID, item->count);
  // Reached for std::monostate, the one alternative not tested above.
  return {};
}

std::string CustomEventArgs::ToString() const {
  return BV::CompositeFormat("EventArg: Key = {0}   Value = {1}", m_evtKey,
                             EventValueText(m_evtValue));
}

}  // namespace game
