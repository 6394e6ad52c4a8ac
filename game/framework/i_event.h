#pragma once
// An event: an integer key and up to two untyped parameters (empty std::any for none).
#include <any>
#include <cstdint>
#include <optional>

namespace BV {

class IEvent {
 public:
  virtual ~IEvent() = default;
  // The event key (an EEventType value for the game's own events).
  virtual std::int32_t GetKey() const = 0;
  virtual const std::any& GetParam1() const = 0;
  virtual const std::any& GetParam2() const = 0;

  // The first parameter as a T, or nothing when it is empty or of another type.
  template <class T>
  std::optional<T> Param1As() const {
    return As<T>(GetParam1());
  }
  // The second parameter as a T, or nothing when it is empty or of another type.
  template <class T>
  std::optional<T> Param2As() const {
    return As<T>(GetParam2());
  }

 private:
  template <class T>
  static std::optional<T> As(const std::any& value) {
    if (const T* p = std::any_cast<T>(&value)) return *p;
    return std::nullopt;
  }
};

}  // namespace BV
