#pragma once
// The process-wide event hub: listeners per key, optionally owned by a scene object (skipped once
// the owner is destroyed and then dropped, so panels never have to unsubscribe), synchronous
// delivery, a per-frame queue with an optional time budget, and waiters with a time-out.
//
// Main thread only. Re-entrant use from a listener (trigger, add, detach, queue) is allowed:
// every dispatch works on a snapshot of the key's list.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/routine/routine.h"
#include "game/framework/e_event_type.h"
#include "game/framework/event_handle.h"
#include "game/framework/event_waiter.h"
#include "game/framework/i_event.h"
#include "game/framework/persistent_singleton.h"

namespace BV {

// One registered listener.
struct EventManagerData {
  bool m_objRelate = false;
  EventHandle m_handle;
  engine::Ref<engine::GameObject> m_gameObj;
  std::uint64_t id = 0;  // tells records with equal handles apart
};

class EventManager : public PersistentSingleton<EventManager> {
 public:
  static constexpr const char* kTypeName = "EventManager";

  template <class F>
  static void Describe(F& f) {
    f.Field("m_limitQueueProcesing", &EventManager::m_limitQueueProcesing);
    f.Field("m_queueProcessTime", &EventManager::m_queueProcessTime);
  }

  // Appends a listener for the key; the same callback may be added more than once. False, with
  // a warning and nothing added, for an empty handle. O(1) amortised.
  bool AddListener(std::int32_t eventKey, EventHandle eventHandle);
  bool AddListener(EEventType eventKey, EventHandle eventHandle);
  // The same with an owner: the listener is skipped once `gameObj` is destroyed (not when it
  // is only hidden) and dropped at the next trigger of its key. A null owner means no owner.
  bool AddListener(std::int32_t eventKey, EventHandle eventHandle, engine::GameObject* gameObj);
  bool AddListener(EEventType eventKey, EventHandle eventHandle, engine::GameObject* gameObj);
  // Removes the first registration equal to `eventHandle`. False only when the key has no
  // list; true also when nothing matched. O(listeners of the key).
  bool DetachListener(std::int32_t eventKey, const EventHandle& eventHandle);

  // Delivers the event now to a snapshot of the key's listeners, in registration order, then
  // to the key's waiters. A throwing listener is logged and the others still run. True when
  // the key has a list (even an empty one). O(listeners + waiters of the key).
  bool TriggerEvent(std::shared_ptr<const IEvent> evt);
  template <class E, class = std::enable_if_t<std::is_base_of_v<IEvent, E>>>
  bool TriggerEvent(E evt) {
    return TriggerEvent(std::shared_ptr<const IEvent>(std::make_shared<E>(std::move(evt))));
  }
  // Appends the event to the queue delivered by the per-frame update. Returns true.
  bool QueueEvent(std::shared_ptr<const IEvent> evt);
  template <class E, class = std::enable_if_t<std::is_base_of_v<IEvent, E>>>
  bool QueueEvent(E evt) {
    return QueueEvent(std::shared_ptr<const IEvent>(std::make_shared<E>(std::move(evt))));
  }
  // A routine that ends when the waiter's key is triggered (state Received) or when more than
  // its wait time of game time has passed (OutOfTime). The waiter is registered at this call.
  engine::Routine WaitEvent(std::shared_ptr<EventWaiter> waiter);

  // Number of records in the key's list, or -1 when the key has none (tests, tools).
  int ListenerCount(std::int32_t eventKey) const;
  // Events waiting in the queue.
  std::size_t QueuedCount() const { return m_eventQueue.size(); }

  // Delivers queued events: all of them, or with the limit on one frame time of budget per
  // delivered event until m_queueProcessTime is passed (at least one per frame).
  void Update() override;
  // Empties the listener table and the queue; waiters are kept. Unlike the base, a destroyed
  // hub does not stop the next use from creating a new one.
  void OnDestroy() override;

  // Spread queued events over frames.
  bool m_limitQueueProcesing = false;
  // Per-frame budget in seconds when the limit is on.
  float m_queueProcessTime = 0.0f;

 private:
  bool Add(std::int32_t eventKey, EventHandle eventHandle, engine::GameObject* gameObj,
           const char* failure);
  void Dispatch(std::int32_t key, const IEvent& evt);
  void DeliverToWaiters(std::int32_t key, const std::shared_ptr<const IEvent>& evt);

  std::map<std::int32_t, std::vector<EventManagerData>> m_listenerTable;
  std::deque<std::shared_ptr<const IEvent>> m_eventQueue;
  std::map<std::int32_t, std::vector<std::shared_ptr<EventWaiter>>> m_evtWaiterMap;
  std::uint64_t nextRecordId_ = 0;
};

}  // namespace BV
