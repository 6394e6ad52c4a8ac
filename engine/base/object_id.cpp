#include "engine/base/object_id.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct IdTable {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty: index 0 is null
  std::vector<std::uint32_t> freeList;
  std::size_t live = 0;
};

IdTable& Ids() {
  static IdTable table;
  return table;
}

}  // namespace

ObjectId ObjectRegistry::Register(Object* object) {
  auto& r = Ids();
  std::uint32_t index;
  if (!r.freeList.empty()) {
    index = r.freeList.back();
    r.freeList.pop_back();
  } else {
    index = static_cast<std::uint32_t>(r.slots.size());
    r.slots.emplace_back();
  }
  r.slots[index].object = object;
  ++r.live;
  return {index, r.slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
  auto& r = Ids();
  if (id.index == 0 || id.index >= r.slots.size()) return;
  Slot& slot = r.slots[id.index];
  if (slot.generation != id.generation) return;
  slot.object = nullptr;
  ++slot.generation;
  r.freeList.push_back(id.index);
  --r.live;
}

Object* ObjectRegistry::Resolve(ObjectId id) {
  auto& r = Ids();
  if (id.index == 0 || id.index >= r.slots.size()) return nullptr;
  const Slot& slot = r.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() {
  return Ids().live;
}

}  // namespace engine
