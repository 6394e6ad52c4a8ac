#pragma once
// The one place that includes the coroutine header. The browser's standard library (libc++ 13)
// still has coroutines only as the experimental header, with the same types under
// std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine
#else
#include <experimental/coroutine>
namespace engine {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine
#endif
