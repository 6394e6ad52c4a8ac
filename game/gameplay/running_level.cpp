#include "game/gameplay/running_level.h"

#include "engine/core/component.h"

namespace game {
namespace {
// The running level is read through its component's handle, so a level whose scene went away
// without leaving reads as none rather than as a dangling pointer.
struct Slot {
  engine::Ref<engine::Component> owner;
  const RunningLevel* level = nullptr;
};

Slot& Running() {
  static Slot slot;
  return slot;
}
}  // namespace

const RunningLevel* RunningLevel::Current() {
  const Slot& slot = Running();
  return slot.owner.Get() ? slot.level : nullptr;
}

GoldManager* RunningLevel::CurrentGold() {
  const RunningLevel* level = Current();
  return level ? level->GetGoldManager() : nullptr;
}

void RunningLevel::Enter(engine::Component& self) {
  Slot& slot = Running();
  slot.owner = &self;
  slot.level = this;
}

void RunningLevel::Leave() {
  Slot& slot = Running();
  if (slot.level != this) return;
  slot.owner.Reset();
  slot.level = nullptr;
}

}  // namespace game
