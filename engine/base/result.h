#pragma once
// The one shape of a call that can fail: it gives back its value, or one error line that names
// the file and the place (the line the user reads, ready to print). `Status` is the shape of a
// call that has nothing to give back but may fail.
//
//   Result<Scene*> loaded = Load(name);
//   if (!loaded) return Fail(loaded.error());
//   Use(*loaded);
//
// A failure is made with `Fail(line)`, which converts to a result of any value type. Reading
// the value of a failed result, or moving the value out twice, is a fault of the caller: it stops
// the program instead of handing back garbage.
#include <cstdlib>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

// The error of a failed call: one line naming the file and the place. Converts to any Result.
struct [[nodiscard]] Failure {
  std::string line;
};

// A failure holding `line`. Cheap (moves the text).
inline Failure Fail(std::string line) { return Failure{std::move(line)}; }

namespace result_detail {
// What error() gives for a result that holds a value.
inline const std::string& NoError() {
  static const std::string none;
  return none;
}
[[noreturn]] inline void ValueOfFailure() { std::abort(); }
}  // namespace result_detail

template <class T>
class [[nodiscard]] Result {
  static_assert(!std::is_reference_v<T>, "a result holds its value, not a reference");
  static_assert(!std::is_same_v<std::decay_t<T>, Failure>, "a failure is not a value");

 public:
  using value_type = T;

  // A result holding `value`; implicit, so a fallible call returns its value as it stands.
  // (The checks stop at the first that fails, so a value type that converts from almost
  // anything, such as a JSON tree, is never asked about a failure or a result.)
  template <class U = T,
            std::enable_if_t<std::conjunction_v<
                                 std::negation<std::is_same<std::decay_t<U>, Failure>>,
                                 std::negation<std::is_same<std::decay_t<U>, Result>>,
                                 std::is_convertible<U&&, T>>,
                             int> = 0>
  Result(U&& value) : state_(std::in_place_index<0>, std::forward<U>(value)) {}
  // A result holding a value made in place from `args` (a large value filled where it is
  // returned: make it, fill *result, return it).
  template <class... Args>
  explicit Result(std::in_place_t, Args&&... args)
      : state_(std::in_place_index<0>, std::forward<Args>(args)...) {}
  // A failed result; implicit, so `return Fail("...")` works for every value type.
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure.line)) {}

  // True when the call gave a value. O(1).
  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // The error line; empty when the call gave a value. O(1).
  const std::string& error() const {
    return ok() ? result_detail::NoError() : *std::get_if<1>(&state_);
  }

  // The value. Only when ok().
  T& value() & { return *Get(); }
  const T& value() const& { return *Get(); }
  T&& value() && { return std::move(*Get()); }
  T& operator*() & { return *Get(); }
  const T& operator*() const& { return *Get(); }
  T&& operator*() && { return std::move(*Get()); }
  T* operator->() { return Get(); }
  const T* operator->() const { return Get(); }

  // The value, or `fallback` when the call failed.
  T ValueOr(T fallback) && { return ok() ? std::move(*Get()) : std::move(fallback); }

 private:
  T* Get() {
    T* value = std::get_if<0>(&state_);
    if (!value) result_detail::ValueOfFailure();
    return value;
  }
  const T* Get() const {
    const T* value = std::get_if<0>(&state_);
    if (!value) result_detail::ValueOfFailure();
    return value;
  }

  std::variant<T, std::string> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  using value_type = void;

  // Success.
  Result() = default;
  // A failed result.
  Result(Failure failure) : error_(std::move(failure.line)), failed_(true) {}

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  // The error line; empty on success. O(1).
  const std::string& error() const { return error_; }

 private:
  std::string error_;
  bool failed_ = false;
};

// The shape of a call that may fail but gives nothing back.
using Status = Result<void>;

// Success, for calls returning Status: `return Ok();`.
inline Status Ok() { return Status(); }

}  // namespace engine
