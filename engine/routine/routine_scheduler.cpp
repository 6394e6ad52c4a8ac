#include "engine/routine/routine_scheduler.h"

#include <exception>

#include "engine/base/run_context.h"
#include "engine/base/slot_reuse.h"
#include "engine/log/log.h"

namespace engine {
namespace {
// The scheduler of the living run; a routine only runs inside one, so its awaiters find it here.
RoutineScheduler* LivingScheduler() {
  const RunContext* run = RunContext::Current();
  return run ? run->routines : nullptr;
}
// Seconds waits resolve on frame boundaries; the tolerance absorbs float steps of 1/60.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() { StopAll(); }


std::uint32_t RoutineScheduler::NewRecord(ObjectId owner,
                                          coroutine_handle<Routine::promise_type> h) {
  const std::uint32_t slot =
      ReuseOrAppend(freeSlots_, records_.size(), [&] { records_.emplace_back(); });
  std::uint32_t id = ++nextId_;
  if (id == 0) id = ++nextId_;  // wrapped: 0 stays null
  Record& r = records_[slot];
  r = Record{};
  r.id = id;
  r.handle = h;
  r.owner = owner;
  // The promise carries the id so that an awaiter, which is given only the coroutine handle, can
  // name the record to change.
  h.promise().recordId = id;
  byId_[id] = slot;
  return id;
}

// The pointer holds only until records_ grows or the record is freed, so look it up again after
// anything that may run game code.
RoutineScheduler::Record* RoutineScheduler::Find(std::uint32_t id) {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : &records_[it->second];
}

// A routine marked for teardown already counts as ended, though its record still exists.
bool RoutineScheduler::IsRunning(std::uint32_t id) const {
  auto it = byId_.find(id);
  return it != byId_.end() && !records_[it->second].dying && !records_[it->second].stopRequested;
}

// The routine may finish inside this call, in which case the returned handle is already stale.
RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine) {
  auto h = routine.Release();
  if (!h) return {};
  std::uint32_t id = NewRecord(owner, h);
  Step(id);
  return RoutineHandle{id};
}

// Resumes one routine and settles what happened: finished, stopped from inside, or waiting.
void RoutineScheduler::Step(std::uint32_t id) {
  Record* r = Find(id);
  // A coroutine may be resumed only while suspended, so one that is already on the call stack is
  // left alone.
  if (!r || r->running) return;
  r->running = true;
  r->ready = false;
  auto h = r->handle;
  h.resume();
  r = Find(id);  // the vector may have grown while the routine ran
  if (!r) return;
  // Cleared before Stop, which would otherwise just set stopRequested again and free nothing.
  r->running = false;
  if (r->stopRequested) {
    Stop(RoutineHandle{id});
  } else if (h.done()) {
    // The final suspend point keeps a finished frame in existence, so done() can still be asked
    // and Finish can destroy it.
    Finish(id, true);
  }
}

void RoutineScheduler::Finish(std::uint32_t id, bool completedNormally) {
  Record* r = Find(id);
  if (!r) return;
  // Taken out first, because Free resets the record that holds the list.
  std::vector<std::uint32_t> waiters = std::move(r->waiters);
  Free(id);
  for (auto w : waiters) {
    Record* waiter = Find(w);
    // A waiter may have been stopped since it joined the list, or no longer be waiting on this
    // routine.
    if (!waiter || waiter->dying || waiter->waitingOn != id) continue;
    waiter->waitingOn = 0;
    waiter->child = 0;
    if (completedNormally && !waiter->running) {
      Step(w);  // a finished child hands control straight back to its parent
    } else {
      // After a stop the parent is not run from inside Stop. It is marked ready, and the current
      // armedFrame holds it until the after-Update pass of a later frame.
      waiter->ready = true;
      waiter->armedFrame = frame_;
    }
  }
}

void RoutineScheduler::Free(std::uint32_t id) {
  auto it = byId_.find(id);
  if (it == byId_.end()) return;
  std::uint32_t slot = it->second;
  byId_.erase(it);
  Record& r = records_[slot];
  auto h = r.handle;
  // The record, its id and its slot are settled before destroy, since that runs the destructors of
  // the routine's locals, which may call back into the scheduler.
  r = Record{};
  freeSlots_.push_back(slot);
  if (h) h.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  Record* r = Find(handle.id);
  if (!r) return;
  if (r->running) {
    r->stopRequested = true;  // torn down when the routine suspends
    return;
  }
  r->dying = true;
  // Only a routine started by awaiting a Routine object is a child and stops with its parent. One
  // awaited through a RoutineHandle keeps running when its waiter is stopped.
  std::uint32_t child = r->child;
  // The child goes first; its Finish sees this record dying and does not wake it.
  if (child) Stop(RoutineHandle{child});
  Finish(handle.id, false);
}

void RoutineScheduler::StopAllOwnedBy(ObjectId owner) {
  std::vector<std::uint32_t> ids;
  for (auto& r : records_)
    if (r.id && r.owner == owner) {
      ids.push_back(r.id);
      // Marking them all before the first Stop keeps one owned routine from being woken by the end
      // of another.
      if (!r.running) r.dying = true;
    }
  for (auto id : ids) Stop(RoutineHandle{id});
}

// Frees the frames directly instead of going through Finish, since no waiter is to be woken. A
// routine that calls this itself is only flagged, and Step tears it down once it suspends.
void RoutineScheduler::StopAll() {
  std::vector<std::uint32_t> ids;
  for (auto& r : records_)
    if (r.id) {
      ids.push_back(r.id);
      r.dying = true;
    }
  for (auto id : ids) {
    Record* r = Find(id);
    if (r && r->running)
      r->stopRequested = true;  // a running frame cannot be destroyed under its own feet
    else
      Free(id);
  }
}

// A null owner counts as alive, so an unowned routine runs until it ends or is stopped.
bool RoutineScheduler::OwnerAlive(const Record& r) const {
  return r.owner.IsNull() || ObjectRegistry::Resolve(r.owner) != nullptr;
}

void RoutineScheduler::BeginFrame(std::uint64_t frame) {
  frame_ = frame;
  inEndOfFrame_ = false;
}

bool RoutineScheduler::DueAfterUpdate(Record& r, double scaledDelta, double unscaledDelta) {
  if (r.armedFrame >= frame_) return false;  // every wait resumes on a later frame
  if (r.ready) return true;
  switch (r.kind) {
    case WaitKind::NextFrame: return true;
    // WaitForSeconds(0.5) armed in frame 10 loses its first delta in frame 11; with steps of 0.1 s
    // it is due in frame 15.
    case WaitKind::Seconds:
      r.remaining -= scaledDelta;
      return r.remaining <= kTimeTolerance;
    case WaitKind::RealSeconds:
      r.remaining -= unscaledDelta;
      return r.remaining <= kTimeTolerance;
    case WaitKind::Until: return ConditionHolds(r.id);
    // These two are resumed elsewhere: by ResumeEndOfFrame, and by Finish of the awaited routine.
    case WaitKind::EndOfFrame:
    case WaitKind::Routine: return false;
  }
  return false;
}

// The condition is game code: it may start or stop routines (records_ grows or the record is
// freed) or destroy the owner. It runs from a local copy and the record is looked up again.
bool RoutineScheduler::ConditionHolds(std::uint32_t id) {
  std::function<bool()> condition = std::move(Find(id)->predicate);
  if (!condition) return false;
  bool holds = condition();
  Record* r = Find(id);
  if (!r || r->dying || r->stopRequested || !OwnerAlive(*r)) return false;
  // Put back for the next frame's check, unless the record has been given a new predicate
  // meanwhile.
  if (r->kind == WaitKind::Until && !r->predicate) r->predicate = std::move(condition);
  return holds;
}

void RoutineScheduler::ResumeAfterUpdate(double scaledDelta, double unscaledDelta) {
  // Records appended during the pass lie beyond this count. A routine started into a reused slot
  // is held back by its armedFrame instead.
  const std::size_t count = records_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // No reference into records_ is kept across a call into game code (Stop, a condition,
    // Step): the vector may grow meanwhile.
    const std::uint32_t id = records_[i].id;
    {
      Record& r = records_[i];
      if (!id || r.running || r.dying || r.waitingOn) continue;
      if (!OwnerAlive(r)) {
        Stop(RoutineHandle{id});
        continue;
      }
      if (!DueAfterUpdate(r, scaledDelta, unscaledDelta)) continue;
    }
    Record* r = Find(id);
    if (r && !r->dying && !r->stopRequested) Step(id);
  }
}

void RoutineScheduler::ResumeEndOfFrame() {
  inEndOfFrame_ = true;
  const std::size_t count = records_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Record& r = records_[i];
    if (!r.id || r.running || r.dying || r.waitingOn || r.ready) continue;
    if (r.kind != WaitKind::EndOfFrame) continue;
    // A wait armed during the Updates of frame 10 resumes in this pass of frame 10. One armed by
    // the pass itself waits for frame 11, even if its slot is still ahead of the loop.
    if (r.armedFrame == frame_ && r.armedAtEndOfFrame) continue;
    if (r.armedFrame > frame_) continue;
    if (!OwnerAlive(r)) {
      Stop(RoutineHandle{r.id});
      continue;
    }
    Step(r.id);
  }
  inEndOfFrame_ = false;
}

void RoutineScheduler::Arm(std::uint32_t recordId, const WaitAwaiter& wait) {
  Record* r = Find(recordId);
  if (!r) return;
  r->kind = wait.kind;
  r->remaining = wait.seconds;
  r->predicate = wait.predicate;
  r->armedFrame = frame_;
  r->armedAtEndOfFrame = inEndOfFrame_;
  r->ready = false;
}

bool RoutineScheduler::StartChild(std::uint32_t parentId,
                                  coroutine_handle<Routine::promise_type> child) {
  Record* parent = Find(parentId);
  if (!parent) {
    // The caller has already released the frame, so nobody else would destroy it.
    child.destroy();
    return false;
  }
  // The child takes its parent's owner, so both stop with the same object.
  std::uint32_t childId = NewRecord(parent->owner, child);
  Step(childId);
  if (!Find(childId)) return false;  // finished at once: the parent goes on without waiting
  // Looked up again because the child's first step may have grown records_. The record still
  // exists: the parent is running, and a running record is flagged rather than freed.
  parent = Find(parentId);
  parent->kind = WaitKind::Routine;
  parent->child = childId;
  parent->waitingOn = childId;
  Find(childId)->waiters.push_back(parentId);
  return true;
}

bool RoutineScheduler::AwaitRoutine(std::uint32_t waiterId, std::uint32_t targetId) {
  Record* target = Find(targetId);
  Record* waiter = Find(waiterId);
  // Returning false from await_suspend lets the waiter go on at once. That covers an ended target
  // and a routine awaiting itself, which could never finish.
  if (!target || !waiter || targetId == waiterId) return false;
  waiter->kind = WaitKind::Routine;
  waiter->waitingOn = targetId;
  target->waiters.push_back(waiterId);
  return true;
}

// --- Routine and awaiters ----------------------------------------------------------------

// An outer edge: a routine's body is game code, and what it calls may throw; the coroutine
// machinery hands the exception here, where it is logged and the routine ends.
void Routine::promise_type::unhandled_exception() {
  // Rethrowing is how the type of the current exception is found. Once this returns the coroutine
  // moves to its final suspend point, so a routine that threw counts as finished and its parent
  // goes on.
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogError("routine ended by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  // A started routine has given its handle away, so only a frame that was never started is
  // destroyed here.
  if (handle_) handle_.destroy();
}

bool Routine::await_suspend(coroutine_handle<promise_type> parent) {
  RoutineScheduler* scheduler = LivingScheduler();
  return scheduler && scheduler->StartChild(parent.promise().recordId, Release());
}

bool RoutineHandle::IsRunning() const {
  const RoutineScheduler* scheduler = LivingScheduler();
  return id != 0 && scheduler && scheduler->IsRunning(id);
}

bool RoutineHandle::await_suspend(coroutine_handle<Routine::promise_type> waiter) {
  RoutineScheduler* scheduler = LivingScheduler();
  return scheduler && scheduler->AwaitRoutine(waiter.promise().recordId, id);
}

bool WaitAwaiter::await_suspend(coroutine_handle<Routine::promise_type> h) {
  RoutineScheduler* scheduler = LivingScheduler();
  if (!scheduler) return false;  // no run to wait in: go on at once
  scheduler->Arm(h.promise().recordId, *this);
  return true;
}

WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
WaitAwaiter WaitForSeconds(float seconds) { return {WaitKind::Seconds, seconds, {}}; }
WaitAwaiter WaitForSecondsRealtime(float seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {WaitKind::Until, 0.0, std::move(condition)};
}
WaitAwaiter WaitForEndOfFrame() { return {WaitKind::EndOfFrame, 0.0, {}}; }

}  // namespace engine
