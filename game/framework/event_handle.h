#pragma once
// A listener callback of the event hub: takes the event, returns a boolean the hub ignores.
// Handles compare equal when they call the same method on the same object (made with Bind), or
// when one is a copy of the other (any other callable), so a listener can detach itself with
// the handle it registered.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>

#include "game/framework/i_event.h"

namespace BV {

class EventHandle {
 public:
  using Function = std::function<bool(const IEvent&)>;

  // No callback (AddListener refuses it).
  EventHandle() = default;
  EventHandle(std::nullptr_t) {}
  // Any callable; equal only to its own copies.
  template <class F, class = std::enable_if_t<std::is_invocable_r_v<bool, F&, const IEvent&> &&
                                              !std::is_same_v<std::decay_t<F>, EventHandle>>>
  EventHandle(F fn) : fn_(std::move(fn)), serial_(NextSerial()) {
    if (!fn_) serial_ = 0;
  }

  // `method` called on `target`; equal to every handle binding the same method and target.
  template <class T>
  static EventHandle Bind(T* target, bool (T::*method)(const IEvent&)) {
    EventHandle h;
    if (!target || !method) return h;
    h.fn_ = [target, method](const IEvent& e) { return (target->*method)(e); };
    h.target_ = target;
    static_assert(sizeof(method) <= sizeof(MethodBytes), "member pointer larger than expected");
    std::memcpy(h.method_.data(), &method, sizeof(method));
    h.bound_ = true;
    return h;
  }

  // True when there is a callback.
  explicit operator bool() const { return static_cast<bool>(fn_); }
  // Calls the callback (which must exist).
  bool operator()(const IEvent& e) const { return fn_(e); }

  friend bool operator==(const EventHandle& a, const EventHandle& b) {
    if (a.bound_ != b.bound_) return false;
    if (a.bound_) return a.target_ == b.target_ && a.method_ == b.method_;
    return a.serial_ != 0 && a.serial_ == b.serial_;
  }

 private:
  using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  static std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
  }

  Function fn_;
  std::uint64_t serial_ = 0;
  const void* target_ = nullptr;
  MethodBytes method_{};
  bool bound_ = false;
};

}  // namespace BV
