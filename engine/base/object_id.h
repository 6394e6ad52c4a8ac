#pragma once
// Generational ids of scene objects and components, and the tables that map them to the live
// objects. Index 0 is never used, so a zero id is null; a slot's generation moves on when its
// object dies, so a stale id reads as gone. The Object class (engine/core/object.h) takes an
// id when it is made and gives it back when it dies.
//
// Each runtime owns its table (a new runtime starts with an empty one); the registry's calls go
// to the living run's table (engine/base/run_context.h). Each table numbers its
// generations from its own base, so an id kept from an earlier runtime does not name an object
// of the next one (4,096 runtimes before a base comes round again).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/run_context.h"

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

// One runtime's ids. O(1) look-ups; slots are reused with a new generation.
class ObjectIdTable {
 public:
  // A table whose fresh slots start at the generation base of the run with this serial number
  // (1 for the first runtime of the process).
  explicit ObjectIdTable(std::uint32_t runSerial);
  ObjectIdTable(const ObjectIdTable&) = delete;
  ObjectIdTable& operator=(const ObjectIdTable&) = delete;

  // A new id for a live object. Amortised O(1).
  ObjectId Register(Object* object);
  // Gives an id back; ids this table did not give out, or gave back already, are ignored. O(1).
  void Unregister(ObjectId id);
  // The live object with this id, or null. O(1).
  Object* Resolve(ObjectId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  // Number of live objects. O(1).
  std::size_t LiveCount() const { return live_; }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  std::uint32_t firstGeneration_;
  std::vector<Slot> slots_;  // slot 0 stays empty: index 0 is null
  std::vector<std::uint32_t> freeList_;
  std::size_t live_ = 0;
};

// The living run's ids, as objects, handles and the engine's lists reach them. Between
// runtimes there are none: every id resolves to null.
class ObjectRegistry {
 public:
  // The live object with this id, or null. O(1); inline, as every handle's access asks it.
  static Object* Resolve(ObjectId id);
  // Number of live objects of the living runtime (tests and leak checks); 0 without one. O(1).
  static std::size_t LiveCount();

 private:
  friend class Object;
  // Gives an id back to the living run's table (an object's ids are registered in its
  // runtime's table directly, engine/core/object.cpp). O(1).
  static void Unregister(ObjectId id);
};

inline Object* ObjectRegistry::Resolve(ObjectId id) {
  const RunContext* run = RunContext::Current();
  const ObjectIdTable* table = run ? run->ids : nullptr;
  return table ? table->Resolve(id) : nullptr;
}

}  // namespace engine
