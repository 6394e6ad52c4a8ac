/*
 * Turns a held pointer drag into character velocity once a frame and feeds the same fraction to
 * the walk animation. Start caches the mover, the last level and the level 0 speed, which the
 * level methods and steering then rely on. Update records the drag origin on press, lets Steer
 * compute velocity and facing, then sets the animation before moving.
 */
#include "game/gameplay/carry/player_move2.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "game/gameplay/carry/player.h"
#include "game/gameplay/carry/universal_animator.h"
#include "game/gameplay/running_level.h"

namespace game {

void PlayerMove2::Start() {
  characterController = GetComponent<engine::CharacterController>();
  // An empty list gives -1, so SetMoveLevel then refuses every level and the speed stays 0.
  maxLevel_ = static_cast<std::int32_t>(moveDataList.size()) - 1;
  if (!moveDataList.empty()) {
    moveSpeed = moveDataList[0].moveSpeed;
    goldForUpgrade_ = moveDataList[0].goldForUpdate;
  }
  if (swipeRejetion >= maxSwipeDistance) engine::Debug::LogError("摇杆死区应小于摇杆最大距离");
  if (const RunningLevel* level = RunningLevel::Current())
    isStartGameEntered_ = level->StartedFromStartUp();
}

void PlayerMove2::SetMoveLevel(std::int32_t level) {
  if (level > maxLevel_ || level < 0) {
    engine::Debug::LogError("玩家速度级别不正确");
    return;
  }
  moveLevel = level;
  moveSpeed = moveDataList[level].moveSpeed;
  goldForUpgrade_ = moveDataList[level].goldForUpdate;
}

void PlayerMove2::Upgrade() {
  if (moveLevel < maxLevel_) {
    SetMoveLevel(moveLevel + 1);
  } else {
    engine::Debug::LogError("已升到满级");
  }
}

UniversalAnimator* PlayerMove2::PlayerAnimation() const {
  const RunningLevel* level = RunningLevel::Current();
  Player* player = level ? level->GetPlayer() : nullptr;
  return player ? player->PlayerAnimation() : nullptr;
}

void PlayerMove2::ChangeAnimationSpeed(float speed) {
  if (UniversalAnimator* anim = PlayerAnimation())
    anim->SetWalkSpeed(std::clamp(speed, 0.0f, 1.0f));
}

bool PlayerMove2::Steer(glm::vec3& velocity) {
  const glm::vec3 pointer = engine::Input::mousePosition();
  const glm::vec3 d = pointer - startPosition;
  const float dist = glm::length(d);
  if (dist < swipeRejetion) return false;
  // Screen right is world +x and screen up is world +z.
  glm::vec3 dir(d.x, 0.0f, d.y);
  // Skips a zero vector, which cannot be normalized; this arises when the dead zone is 0 and the
  // pointer has not moved.
  if (glm::dot(dir, dir) > 0.0f) {
    dir = glm::normalize(dir);
    transform()->LookAt(transform()->position() + dir);
  }
  // With the default distances 10 and 20, a 15 pixel drag gives 15 / 20 = 0.75 of moveSpeed; from
  // 20 pixels on it stays at full speed.
  const glm::vec3 s = dist < maxSwipeDistance ? dir * (dist / maxSwipeDistance) : dir;
  normalizedMoveSpeed_ = glm::length(s);
  velocity = s * moveSpeed;
  return true;
}

bool PlayerMove2::Playing() const {
  const RunningLevel* level = RunningLevel::Current();
  return level && level->IsPlaying();
}

void PlayerMove2::Update() {
  if (isStartGameEntered_ && !Playing()) return;
  normalizedMoveSpeed_ = 0.0f;
  glm::vec3 velocity(0.0f);
  if (engine::Input::GetMouseButtonDown(0)) startPosition = engine::Input::mousePosition();
  // With no button held this is true and the mover receives zero velocity; a drag inside the dead
  // zone makes it false, so SimpleMove is not called that frame.
  const bool steered = !engine::Input::GetMouseButton(0) || Steer(velocity);
  // The walk speed once a frame: what the steering found, 0 while standing.
  ChangeAnimationSpeed(normalizedMoveSpeed_);
  if (!steered) return;
  if (auto* mover = characterController.Get()) mover->SimpleMove(velocity);
}

}  // namespace game
