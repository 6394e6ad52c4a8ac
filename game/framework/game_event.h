/*
 * Carries an integer key and up to two std::any values from the code that raises an event to the
 * code that reads it through IEvent. The enum constructors delegate to the integer ones, and there
 * are no setters, so an event is filled once, when it is built.
 */
#pragma once
// The event class the game raises.
#include <any>
#include <cstdint>

#include "game/framework/e_event_type.h"
#include "game/framework/i_event.h"

namespace BV {

class GameEvent : public IEvent {
 public:
  explicit GameEvent(std::int32_t key) : m_key(key) {}
  GameEvent(std::int32_t key, std::any param1) : m_key(key), m_param1(std::move(param1)) {}
  GameEvent(std::int32_t key, std::any param1, std::any param2)
      : m_key(key), m_param1(std::move(param1)), m_param2(std::move(param2)) {}
  // The cast keeps only the number, so an event built from an enum value equals one built from the
  // same integer.
  explicit GameEvent(EEventType key) : GameEvent(static_cast<std::int32_t>(key)) {}
  GameEvent(EEventType key, std::any param1)
      : GameEvent(static_cast<std::int32_t>(key), std::move(param1)) {}
  GameEvent(EEventType key, std::any param1, std::any param2)
      : GameEvent(static_cast<std::int32_t>(key), std::move(param1), std::move(param2)) {}

  std::int32_t GetKey() const override { return m_key; }
  const std::any& GetParam1() const override { return m_param1; }
  const std::any& GetParam2() const override { return m_param2; }

 private:
  std::int32_t m_key;
  std::any m_param1;
  std::any m_param2;
};

}  // namespace BV
