/*
 * Hands out and takes back slot ids for live objects; the registry's calls reach the living run's
 * table, or do nothing without one.
 */
#include "engine/base/object_id.h"

#include "engine/base/run_context.h"
#include "engine/base/slot_reuse.h"

namespace engine {
namespace {

ObjectIdTable* LivingTable() {
  const RunContext* run = RunContext::Current();
  return run ? run->ids : nullptr;
}

}  // namespace

// Run 1 starts at generation 1,048,577 and run 2 at 2,097,153. One slot exists from the start, so
// the first id has index 1.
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
  if (slot.generation != id.generation || !slot.object) return;
  slot.object = nullptr;
  // Moves on at release, not at reuse, so old ids stop matching at once; a wrap skips 0.
  if (++slot.generation == 0) slot.generation = 1;
  freeList_.push_back(id.index);
  --live_;
}

std::size_t ObjectRegistry::LiveCount() {
  const ObjectIdTable* table = LivingTable();
  return table ? table->LiveCount() : 0;
}

void ObjectRegistry::Unregister(ObjectId id) {
  if (ObjectIdTable* table = LivingTable()) table->Unregister(id);
}

}  // namespace engine
