#pragma once
// The one place that includes the coroutine header, so a toolchain that only ships the
// experimental header can be served by changing this file alone.
#include <coroutine>

namespace engine {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine
