/*
 * Gives each live object an id made of a slot index and a generation, and sends static look-ups to
 * the installed table, or to a process-wide one when none is installed.
 */
#include "engine/base/object_id.h"

#include "engine/base/slot_reuse.h"

namespace engine {
namespace {

ObjectIdTable*& InstalledIdTable() {
  static ObjectIdTable* table = nullptr;
  return table;
}

// Ids of objects made while no runtime lives (none in the game; a runtime is made first).
ObjectIdTable& ProcessIdTable() {
  static ObjectIdTable table(0);
  return table;
}

}  // namespace

// Serial 2 starts at generation 1 + 2 * 2^20 = 2097153. One slot exists from the start, so
// appended indexes begin at 1.
ObjectIdTable::ObjectIdTable(std::uint32_t runSerial)
    : firstGeneration_(1u + (runSerial << 20)), slots_(1) {}

ObjectId ObjectIdTable::Register(Object* object) {
  const std::uint32_t index = ReuseOrAppend(freeList_, slots_.size(), [&] {
    slots_.push_back({nullptr, firstGeneration_});
  });
  slots_[index].object = object;
  ++live_;
  return {index, slots_[index].generation};
}

void ObjectIdTable::Unregister(ObjectId id) {
  if (id.index == 0 || id.index >= slots_.size()) return;
  Slot& slot = slots_[id.index];
  // A repeated call stops here, which keeps a slot from entering the free list twice.
  if (slot.generation != id.generation || !slot.object) return;
  slot.object = nullptr;
  // Skips 0 when the counter wraps.
  if (++slot.generation == 0) slot.generation = 1;
  freeList_.push_back(id.index);
  --live_;
}

Object* ObjectRegistry::Resolve(ObjectId id) {
  return Current().Resolve(id);
}

std::size_t ObjectRegistry::LiveCount() {
  return Current().LiveCount();
}

void ObjectRegistry::SetCurrent(ObjectIdTable* table) {
  InstalledIdTable() = table;
}

ObjectIdTable& ObjectRegistry::Current() {
  ObjectIdTable* table = InstalledIdTable();
  return table ? *table : ProcessIdTable();
}

}  // namespace engine
