#pragma once
// Delayed calls ("invoke in t seconds", optionally repeating), owned by an object. A call with
// delay t runs in the after-Update slot of the first frame at or after t seconds of scaled time;
// delay 0 means the next frame. Calls die with their owner (not when it is disabled).
// A call may add or cancel calls: no reference or iterator into the list is held across one;
// due calls are collected by id and looked up again.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/object_id.h"

namespace engine {

struct DelayedCallHandle {
  std::uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class DelayedCalls {
 public:
  // Schedules `fn` after `delay` seconds; `repeatRate` > 0 repeats it at that period.
  DelayedCallHandle Add(ObjectId owner, float delay, float repeatRate, std::function<void()> fn);
  // Cancels one call; stale handles are ignored.
  void Cancel(DelayedCallHandle handle);
  // Cancels every call of an owner.
  void CancelAllOf(ObjectId owner);
  // True when the owner has any call scheduled.
  bool AnyPendingFor(ObjectId owner) const;
  // Marks the start of a frame: calls added from now on count from this frame's end.
  void BeginFrame(std::uint64_t frame) { frame_ = frame; }
  // Runs due calls; `frame` is the current frame number. O(calls).
  void Tick(std::uint64_t frame, double scaledDelta);
  void Clear() { calls_.clear(); }
  std::size_t Count() const { return calls_.size(); }

 private:
  struct Call {
    std::uint32_t id;
    ObjectId owner;
    double remaining;
    double repeatRate;
    std::uint64_t armedFrame;
    std::function<void()> fn;
    bool ownerGone;  // found gone by the running Tick
  };
  std::vector<Call> calls_;
  std::vector<std::uint32_t> dueScratch_;
  std::uint32_t nextId_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
