/*
 * Carries an event type and two std::any values behind the IEvent interface. The type is stored as
 * the enum and becomes an integer only in GetKey, so readers handle it exactly like an event built
 * from an integer key.
 */
#pragma once
// A second event shape keyed by the event type itself.
#include <any>
#include <cstdint>

#include "game/framework/e_event_type.h"
#include "game/framework/i_event.h"

namespace BV {

class SysEvent : public IEvent {
 public:
  explicit SysEvent(EEventType type) : m_eventType(type) {}
  SysEvent(EEventType type, std::any param1, std::any param2)
      : m_eventType(type), m_param1(std::move(param1)), m_param2(std::move(param2)) {}

  std::int32_t GetKey() const override { return static_cast<std::int32_t>(m_eventType); }
  const std::any& GetParam1() const override { return m_param1; }
  const std::any& GetParam2() const override { return m_param2; }

 private:
  EEventType m_eventType;
  std::any m_param1;
  std::any m_param2;
};

}  // namespace BV
