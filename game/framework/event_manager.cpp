/*
 * Routes events by integer key to listeners, to waiting routines, or into a queue drained once per
 * update. Immediate and queued events both end in TriggerEvent, which runs the key's listeners
 * first and then hands the event to its waiters. Listeners may call back into the hub while it is
 * delivering, so each step takes what it needs out of the shared containers before running foreign
 * code or looks it up again afterwards. Waiters only receive a pointer; their own routine notices
 * it later and sets the final state.
 */
#include "game/framework/event_manager.h"

#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/time.h"
#include "engine/log/demangle.h"
#include "game/framework/debugger.h"

namespace BV {
namespace {

// "type: message" of an exception, the closest this runtime has to its full text.
std::string ExceptionText(const std::exception& e) {
  return engine::DemangledName(typeid(e)) + ": " + e.what();
}

// A null reference alone is ambiguous, since a listener without an owner has one too; m_objRelate
// tells that case from an owner that has gone.
bool OwnerDestroyed(const EventManagerData& record) {
  return record.m_objRelate && !record.m_gameObj;
}

// The waiter is held by value, so the suspended routine keeps it alive.
engine::Routine WaitLoop(std::shared_ptr<EventWaiter> waiter, double start) {
  const double waitTime = waiter->m_waitTime;
  for (;;) {
    // The event is tested before the clock, so one that arrived by this check counts as Received
    // even if the time is also up. With start 5 and a wait of 10, time-out needs a clock above 15;
    // exactly 15 waits another frame.
    if (waiter->m_event) {
      waiter->m_state = EEventWaiterState::Received;
      co_return;
    }
    if (waitTime > 0 && engine::Time::timeAsDouble() - start > waitTime) {
      waiter->m_state = EEventWaiterState::OutOfTime;
      co_return;
    }
    co_await engine::NextFrame();
  }
}

}  // namespace

bool EventManager::AddListener(std::int32_t eventKey, EventHandle eventHandle) {
  return Add(eventKey, std::move(eventHandle), nullptr,
             "[Brenvo] AddListener failed due to no listener or event key specified.");
}

bool EventManager::AddListener(EEventType eventKey, EventHandle eventHandle) {
  return AddListener(static_cast<std::int32_t>(eventKey), std::move(eventHandle));
}

bool EventManager::AddListener(std::int32_t eventKey, EventHandle eventHandle,
                               engine::GameObject* gameObj) {
  return Add(eventKey, std::move(eventHandle), gameObj,
             "AddListener failed due to no listener or event key specified.");
}

bool EventManager::AddListener(EEventType eventKey, EventHandle eventHandle,
                               engine::GameObject* gameObj) {
  return AddListener(static_cast<std::int32_t>(eventKey), std::move(eventHandle), gameObj);
}

bool EventManager::Add(std::int32_t eventKey, EventHandle eventHandle, engine::GameObject* gameObj,
                       const char* failure) {
  if (!eventHandle) {
    Debugger::LogWarning(failure);
    return false;
  }
  EventManagerData record;
  record.m_objRelate = gameObj != nullptr;
  record.m_handle = std::move(eventHandle);
  record.m_gameObj = gameObj;
  // Ids start at 1 and are copied into snapshots, which lets Dispatch find the same registration
  // in the live list later.
  record.id = ++nextRecordId_;
  m_listenerTable[eventKey].push_back(std::move(record));
  return true;
}

bool EventManager::DetachListener(std::int32_t eventKey, const EventHandle& eventHandle) {
  auto it = m_listenerTable.find(eventKey);
  if (it == m_listenerTable.end()) return false;
  auto& list = it->second;
  for (auto record = list.begin(); record != list.end(); ++record) {
    if (record->m_handle == eventHandle) {
      // Erasing invalidates the iterator, so the loop must end here. An emptied list stays in the
      // table, and ListenerCount then gives 0, not -1.
      list.erase(record);
      break;
    }
  }
  return true;
}

bool EventManager::TriggerEvent(std::shared_ptr<const IEvent> evt) {
  if (!evt) return false;
  const std::int32_t key = evt->GetKey();
  // Read before delivery, because listeners can change the table. Waiters do not affect the
  // result.
  const bool hasList = m_listenerTable.count(key) != 0;
  if (hasList) Dispatch(key, *evt);
  DeliverToWaiters(key, evt);
  return hasList;
}

void EventManager::Dispatch(std::int32_t key, const IEvent& evt) {
  // Listeners may add, detach or trigger again: work on a copy, and look the live list up
  // afresh afterwards.
  const std::vector<EventManagerData> snapshot = m_listenerTable[key];
  for (const EventManagerData& record : snapshot) {
    // The owner is tested just before each call, so a listener whose owner was destroyed by an
    // earlier one in this dispatch is skipped.
    if (!record.m_handle || OwnerDestroyed(record)) continue;
    // An outer edge: a listener is any code a panel or a service hooked in, and what it calls
    // (the standard library, a JSON or fmt call) may throw. One bad listener must not silence
    // the others, so this is where its exception ends.
    try {
      record.m_handle(evt);
    } catch (const std::exception& e) {
      Debugger::LogError("Exception in EventTrigger: {0}", ExceptionText(e));
    } catch (...) {
      Debugger::LogError("Exception in EventTrigger: {0}", std::string("unknown exception"));
    }
  }
  auto live = m_listenerTable.find(key);
  if (live == m_listenerTable.end()) return;
  // Removal goes by id because equal handles may be registered several times, and a listener may
  // already have detached the record.
  for (const EventManagerData& record : snapshot) {
    if (!OwnerDestroyed(record)) continue;
    auto& list = live->second;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->id == record.id) {
        list.erase(it);
        break;
      }
    }
  }
}

void EventManager::DeliverToWaiters(std::int32_t key, const std::shared_ptr<const IEvent>& evt) {
  auto it = m_evtWaiterMap.find(key);
  if (it == m_evtWaiterMap.end()) return;
  // The list leaves the map before delivery, so each registration gets a single event and a later
  // wait on this key starts a fresh list.
  std::vector<std::shared_ptr<EventWaiter>> waiters = std::move(it->second);
  m_evtWaiterMap.erase(it);
  for (auto& waiter : waiters) waiter->m_event = evt;
}

bool EventManager::QueueEvent(std::shared_ptr<const IEvent> evt) {
  if (evt) m_eventQueue.push_back(std::move(evt));
  return true;
}

engine::Routine EventManager::WaitEvent(std::shared_ptr<EventWaiter> waiter) {
  m_evtWaiterMap[waiter->m_eventKey].push_back(waiter);
  // The loop only touches the waiter, so it stays sound if the hub goes away meanwhile.
  return WaitLoop(std::move(waiter), engine::Time::timeAsDouble());
}

int EventManager::ListenerCount(std::int32_t eventKey) const {
  auto it = m_listenerTable.find(eventKey);
  return it == m_listenerTable.end() ? -1 : static_cast<int>(it->second.size());
}

void EventManager::Update() {
  float elapsed = 0.0f;
  // With a budget of 0.05 and a frame time of 0.02, elapsed reaches 0.06 after the third event and
  // the loop stops.
  while (!m_eventQueue.empty() && (!m_limitQueueProcesing || !(elapsed > m_queueProcessTime))) {
    std::shared_ptr<const IEvent> evt = std::move(m_eventQueue.front());
    // Popped before the trigger, so listeners can queue more events; those join this same loop
    // while the budget lasts.
    m_eventQueue.pop_front();
    TriggerEvent(std::move(evt));
    if (m_limitQueueProcesing) elapsed += engine::Time::deltaTime();
  }
}

void EventManager::OnDestroy() {
  m_listenerTable.clear();
  m_eventQueue.clear();
}

}  // namespace BV
