#include "engine/routine/delayed_calls.h"

#include <algorithm>

namespace engine {
namespace {
constexpr double kCallTimeTolerance = 1e-6;
}

DelayedCallHandle DelayedCalls::Add(ObjectId owner, float delay, float repeatRate,
                                    std::function<void()> fn) {
  std::uint32_t id = ++nextId_;
  calls_.push_back(
      {id, owner, std::max(0.0, double(delay)), double(repeatRate), frame_, std::move(fn), false});
  return {id};
}

void DelayedCalls::Cancel(DelayedCallHandle handle) {
  std::erase_if(calls_, [&](const Call& c) { return c.id == handle.id; });
}

void DelayedCalls::CancelAllOf(ObjectId owner) {
  std::erase_if(calls_, [&](const Call& c) { return c.owner == owner; });
}

bool DelayedCalls::AnyPendingFor(ObjectId owner) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return c.owner == owner; });
}

void DelayedCalls::Tick(std::uint64_t frame, double scaledDelta) {
  frame_ = frame;
  // Collect first: a call may schedule or cancel others. The list's storage is kept for the
  // next frame (taken while in use, so a call that ticks again gets a fresh one).
  std::vector<std::uint32_t> due = std::move(dueScratch_);
  due.clear();
  // Calls of gone owners die; the owner is looked up once a call.
  bool ownerGone = false;
  for (auto& c : calls_) {
    if (!c.owner.IsNull() && !ObjectRegistry::Resolve(c.owner)) {
      c.ownerGone = ownerGone = true;
      continue;
    }
    if (c.armedFrame >= frame) continue;
    c.remaining -= scaledDelta;
    if (c.remaining <= kCallTimeTolerance) due.push_back(c.id);
  }
  if (ownerGone) std::erase_if(calls_, [](const Call& c) { return c.ownerGone; });
  for (auto id : due) {
    auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.id == id; });
    if (it == calls_.end()) continue;  // cancelled by an earlier call
    std::function<void()> fn = it->fn;
    if (it->repeatRate > 0.0) {
      it->remaining += it->repeatRate;
    } else {
      calls_.erase(it);
    }
    fn();
  }
  dueScratch_ = std::move(due);
}

}  // namespace engine
