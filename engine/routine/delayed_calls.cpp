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
      {id, owner, std::max(0.0, double(delay)), double(repeatRate), frame_, std::move(fn)});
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
  // Collect first: a call may schedule or cancel others.
  std::vector<std::uint32_t> due;
  for (auto& c : calls_) {
    if (c.armedFrame >= frame) continue;
    if (!c.owner.IsNull() && !ObjectRegistry::Resolve(c.owner)) continue;
    c.remaining -= scaledDelta;
    if (c.remaining <= kCallTimeTolerance) due.push_back(c.id);
  }
  std::erase_if(
      calls_, [](const Call& c) { return !c.owner.IsNull() && !ObjectRegistry::Resolve(c.owner); });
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
}

}  // namespace engine
