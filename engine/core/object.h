#pragma once
// Every scene object and component is an Object with a generational id. Ids are the only thing
// that may be stored across frames: `Ref<T>` resolves an id to a live object or to null once the
// target is destroyed (its slot's generation moved on). Index 0 is never used, so a zero id is
// null.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/object_id.h"

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // The object's generational id; stable for its whole life.
  ObjectId GetInstanceID() const { return id_; }

 private:
  ObjectId id_;
};

// A handle to an object of type T that reads as null once the object is gone. Cheap to copy.
// A Ref may be declared with a type that is only declared (fields of a header that cannot
// include the target's header), but Get() converts from Object with a checked cast, so it
// needs T complete where it is called: a type whose Object part is not its first base then
// still reads the right address, and an incomplete one does not compile.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object ? object->GetInstanceID() : ObjectId{}) {
    static_assert(std::is_base_of_v<Object, T>, "Ref targets are Objects");
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // The target, or null when it was destroyed or never set. O(1).
  T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId Id() const { return id_; }
  // Forgets the target.
  void Reset() { id_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  ObjectId id_;
};

}  // namespace engine
