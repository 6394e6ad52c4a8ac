#include "game/gameplay/running_level.h"

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/core/service.h"

namespace game {
namespace {
// The running level belongs to the run, so a new runtime starts without one. It is read through
// its component's handle, so a level whose scene went away without leaving reads as none rather
// than as a dangling pointer.
struct RunningLevelSlot : engine::Service {
  explicit RunningLevelSlot(engine::Runtime&) {}
  engine::Ref<engine::Component> owner;
  const RunningLevel* level = nullptr;
};

// Null until a level first enters in this run: reading or leaving never makes the slot.
RunningLevelSlot* FindRunning() {
  return engine::Runtime::Instance().FindService<RunningLevelSlot>();
}
}  // namespace

const RunningLevel* RunningLevel::Current() {
  const RunningLevelSlot* slot = FindRunning();
  return slot && slot->owner.Get() ? slot->level : nullptr;
}

GoldManager* RunningLevel::CurrentGold() {
  const RunningLevel* level = Current();
  return level ? level->GetGoldManager() : nullptr;
}

void RunningLevel::Enter(engine::Component& self) {
  auto& slot = engine::Runtime::Instance().GetService<RunningLevelSlot>();
  slot.owner = &self;
  slot.level = this;
}

void RunningLevel::Leave() {
  RunningLevelSlot* slot = FindRunning();
  if (!slot || slot->level != this) return;
  slot->owner.Reset();
  slot->level = nullptr;
}

}  // namespace game
