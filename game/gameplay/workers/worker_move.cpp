#include "game/gameplay/workers/worker_move.h"

#include "engine/log/log.h"
#include "engine/nav/nav_mesh_agent.h"

namespace game {

const MoveData* WorkerMove::Row() const {
  if (moveLevel < 0 || moveLevel >= static_cast<std::int32_t>(moveDataList.size())) return nullptr;
  return &moveDataList[static_cast<std::size_t>(moveLevel)];
}

float WorkerMove::MoveSpeed() const {
  const MoveData* row = Row();
  return row ? row->moveSpeed : 0.0f;
}

std::int32_t WorkerMove::GoldForUpgrade() const {
  const MoveData* row = Row();
  return row ? row->goldForUpdate : 0;
}

void WorkerMove::SetMoveLevel(std::int32_t level) {
  if (level > MaxLevel() || level < 0) {
    engine::Debug::LogError("工人速度级别不正确");
    return;
  }
  moveLevel = level;
  PushSpeedToAgent();
}

void WorkerMove::Upgrade() {
  if (moveLevel < MaxLevel()) {
    SetMoveLevel(moveLevel + 1);
  } else {
    engine::Debug::LogError("已升到满级");
  }
}

void WorkerMove::PushSpeedToAgent() const {
  // The agent hands its fields to the crowd at its next update, so a worker already on its
  // way speeds up there and then.
  if (engine::NavMeshAgent* agent = GetComponent<engine::NavMeshAgent>())
    agent->speed = MoveSpeed();
}

}  // namespace game
