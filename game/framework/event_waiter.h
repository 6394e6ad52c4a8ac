#pragma once
// A request to wait for the next event of one key (see EventManager::WaitEvent).
#include <cstdint>
#include <memory>

#include "game/framework/e_event_type.h"
#include "game/framework/i_event.h"

namespace BV {

enum class EEventWaiterState : std::int32_t { Waiting = 0, Received = 1, OutOfTime = 2 };

class EventWaiter {
 public:
  // The time-out of a waiter made with a key only, in seconds.
  static constexpr float m_defaultWaitTime = 10.0f;

  explicit EventWaiter(std::int32_t eventKey, float waitTime = m_defaultWaitTime)
      : m_eventKey(eventKey), m_waitTime(waitTime) {}
  explicit EventWaiter(EEventType eventKey, float waitTime = m_defaultWaitTime)
      : EventWaiter(static_cast<std::int32_t>(eventKey), waitTime) {}

  // The awaited key.
  std::int32_t m_eventKey;
  // Seconds of game time before giving up; 0 or less waits for ever.
  float m_waitTime;
  // The received event; null until received.
  std::shared_ptr<const IEvent> m_event;
  EEventWaiterState m_state = EEventWaiterState::Waiting;
};

}  // namespace BV
