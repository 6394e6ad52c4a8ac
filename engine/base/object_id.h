#pragma once
// Generational ids of scene objects and components, and the table that maps them to the live
// objects. Index 0 is never used, so a zero id is null; a slot's generation moves on when its
// object dies, so a stale id reads as gone. The Object class (engine/core/object.h) takes an
// id when it is made and gives it back when it dies.
#include <cstddef>
#include <cstdint>

namespace engine {

class Object;

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  constexpr bool IsNull() const { return index == 0; }
  friend constexpr bool operator==(ObjectId a, ObjectId b) {
    return a.index == b.index && a.generation == b.generation;
  }
};

// Maps ids to live objects. O(1) look-ups; slots are reused with a new generation.
class ObjectRegistry {
 public:
  // The live object with this id, or null. O(1).
  static Object* Resolve(ObjectId id);
  // Number of live objects (tests and leak checks). O(1).
  static std::size_t LiveCount();

 private:
  friend class Object;
  static ObjectId Register(Object* object);
  static void Unregister(ObjectId id);
};

}  // namespace engine
