#pragma once
// Owns every running routine and resumes them at their slots of the frame. One scheduler per
// runtime; awaiters reach the living run's through its context (engine/base/run_context.h).
// Costs: starting O(1) plus the routine's first step;
// each frame O(routines) for the after-Update slot; stopping O(1) per routine (by owner: O(n)).
//
// Engine rule: no reference, pointer or iterator into the record storage is held across a
// call into game code (a routine's step, a wait condition, a destructor of a routine's frame);
// such code may start or stop routines, so records are looked up again by id afterwards.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/base/object_id.h"
#include "engine/routine/routine.h"

namespace engine {

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Adopts a routine owned by `owner` (null id: ownerless) and runs it to its first wait.
  RoutineHandle Start(ObjectId owner, Routine routine);
  // Stops one routine (and the child it is awaiting). Safe from inside that routine.
  void Stop(RoutineHandle handle);
  // Stops every routine owned by `owner`.
  void StopAllOwnedBy(ObjectId owner);
  // Stops everything (runtime shutdown).
  void StopAll();
  // True while the routine has neither finished nor been stopped.
  bool IsRunning(std::uint32_t id) const;
  // Number of live routines.
  std::size_t Count() const { return byId_.size(); }

  // Frame slots, called by the frame loop.
  void BeginFrame(std::uint64_t frame);
  void ResumeAfterUpdate(double scaledDelta, double unscaledDelta);
  void ResumeEndOfFrame();

  // Called by awaiters from inside a suspending routine.
  void Arm(std::uint32_t recordId, const WaitAwaiter& wait);
  bool StartChild(std::uint32_t parentId, coroutine_handle<Routine::promise_type> child);
  bool AwaitRoutine(std::uint32_t waiterId, std::uint32_t targetId);

 private:
  struct Record {
    std::uint32_t id = 0;  // 0: free slot
    coroutine_handle<Routine::promise_type> handle;
    ObjectId owner;
    WaitKind kind = WaitKind::NextFrame;
    double remaining = 0.0;
    std::function<bool()> predicate;
    std::uint64_t armedFrame = 0;
    bool armedAtEndOfFrame = false;
    bool running = false;
    bool stopRequested = false;
    bool dying = false;
    bool ready = false;          // resume at the next after-Update slot regardless of kind
    std::uint32_t child = 0;     // owned child being awaited
    std::uint32_t waitingOn = 0; // routine being awaited (owned child or another's handle)
    std::vector<std::uint32_t> waiters;
  };

  std::uint32_t NewRecord(ObjectId owner, coroutine_handle<Routine::promise_type> h);
  Record* Find(std::uint32_t id);
  void Step(std::uint32_t id);
  void Finish(std::uint32_t id, bool completedNormally);
  void Free(std::uint32_t id);
  bool OwnerAlive(const Record& r) const;
  bool DueAfterUpdate(Record& r, double scaledDelta, double unscaledDelta);
  bool ConditionHolds(std::uint32_t id);

  std::vector<Record> records_;
  std::vector<std::uint32_t> freeSlots_;
  std::unordered_map<std::uint32_t, std::uint32_t> byId_;  // id -> slot
  std::uint32_t nextId_ = 0;
  std::uint64_t frame_ = 0;
  bool inEndOfFrame_ = false;
};

}  // namespace engine
