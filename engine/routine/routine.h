#pragma once
// Step routines: C++20 coroutines driven by the frame loop, started on a component.
//
//   engine::Routine Blink(engine::GameObject* light) {
//     for (;;) { light->SetActive(!light->activeSelf()); co_await engine::WaitForSeconds(0.5f); }
//   }
//   component->StartCoroutine(Blink(light));
//
// Rules (the frame contract):
//  - Starting a routine runs it at once up to its first wait.
//  - Every wait resumes on a later frame; next-frame, seconds and condition waits resume after
//    all Updates, before LateUpdate. End-of-frame waits resume after rendering.
//  - Seconds count from the end of the current frame, in scaled (or real) frame time, and
//    resolve on a frame boundary.
//  - Awaiting another routine (`co_await Child()` or `co_await handle`) ends when it ends.
//  - Deactivating or destroying the owner's object stops its routines; disabling the
//    component does not.
// Lambda coroutines must not capture: pass values as parameters.
#include <cstdint>
#include <functional>

#include "engine/base/object_id.h"
#include "engine/routine/coroutine.h"

namespace engine {

class RoutineScheduler;

// The return type of every routine function. Owns its coroutine frame until it is started.
class Routine {
 public:
  struct promise_type {
    std::uint32_t recordId = 0;  // set when the scheduler adopts the frame
    Routine get_return_object() {
      return Routine(coroutine_handle<promise_type>::from_promise(*this));
    }
    suspend_always initial_suspend() noexcept { return {}; }
    suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(coroutine_handle<promise_type> handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Gives the frame away (to the scheduler).
  coroutine_handle<promise_type> Release() {
    auto h = handle_;
    handle_ = {};
    return h;
  }
  bool Valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine object starts it as a child of the awaiting routine and waits for it.
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(coroutine_handle<promise_type> parent);
  void await_resume() const noexcept {}

 private:
  coroutine_handle<promise_type> handle_;
};

// Names a started routine; stale handles are harmless.
struct RoutineHandle {
  std::uint32_t id = 0;
  // True while the routine has not finished or been stopped.
  bool IsRunning() const;
  explicit operator bool() const { return id != 0; }

  bool await_ready() const noexcept { return !IsRunning(); }
  bool await_suspend(coroutine_handle<Routine::promise_type> waiter);
  void await_resume() const noexcept {}
};

// --- Waits -------------------------------------------------------------------------------

enum class WaitKind : std::uint8_t { NextFrame, Seconds, RealSeconds, Until, EndOfFrame, Routine };

struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0.0;
  std::function<bool()> predicate;

  bool await_ready() const noexcept { return false; }
  bool await_suspend(coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

// Resumes on the next frame, after all Updates.
WaitAwaiter NextFrame();
// Resumes once `seconds` of scaled time have passed (never while the time scale is 0).
WaitAwaiter WaitForSeconds(float seconds);
// Resumes once `seconds` of real (unscaled) frame time have passed.
WaitAwaiter WaitForSecondsRealtime(float seconds);
// Resumes on the first later frame at which `condition()` is true (checked once per frame).
WaitAwaiter WaitUntil(std::function<bool()> condition);
// Resumes after rendering of this frame (or the next, if already past it).
WaitAwaiter WaitForEndOfFrame();

}  // namespace engine
