#pragma once
// Movement of the player character: one finger dragged anywhere on the screen steers it. The
// point where the finger went down is the drag origin; the drag gives the direction and, up to
// `maxSwipeDistance`, the speed. The character turns at once to face where it walks.
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/character_controller.h"

namespace game {

class UniversalAnimator;

class PlayerMove2 : public engine::Component {
 public:
  // One speed level (the list index is the level).
  struct MoveData {
    std::int32_t level = 0;          // a label only
    float moveSpeed = 5.0f;          // world units per second at full drag
    std::int32_t goldForUpdate = 0;  // price of rising from this level to the next

    std::int32_t Level() const { return level; }
    // The speed track: units per second at full drag, last level, next price, last level reached.
    float MoveSpeed() const { return moveSpeed; }
    std::int32_t GoldForUpdate() const { return goldForUpdate; }

    template <class F>
    static void Describe(F& f) {
      f.Field("level", &MoveData::level)
          .Field("moveSpeed", &MoveData::moveSpeed)
          .Field("goldForUpdate", &MoveData::goldForUpdate);
    }
  };

  // Editor-set.
  std::vector<MoveData> moveDataList;
  float swipeRejetion = 10.0f;
  float maxSwipeDistance = 20.0f;

  // The speed level, starting at 0. O(1).
  std::int32_t MoveLevel() const { return moveLevel; }
  // Loads the speed and price of `level`; above MaxLevel it logs an error and changes nothing.
  void SetMoveLevel(std::int32_t level);
  float MoveSpeed() const { return moveSpeed; }
  std::int32_t MaxLevel() const { return maxLevel_; }
  std::int32_t GoldForUpgrade() const { return goldForUpgrade_; }
  bool IsFullLevel() const { return moveLevel >= maxLevel_; }
  // Fraction of full speed in the current frame (0 when standing).
  float NormalizedMoveSpeed() const { return normalizedMoveSpeed_; }
  // Copied from the game manager before the first frame.
  bool IsStartGameEntered() const { return isStartGameEntered_; }
  // The registered player's animator (through the game manager), or null.
  UniversalAnimator* PlayerAnimation() const;
  // The drag origin of the current press.
  const glm::vec3& StartPosition() const { return startPosition; }

  // Raises the speed level by one; at the last level it logs an error and changes nothing.
  void Upgrade();
  // Clamps to 0..1 and hands the value to the player's walk blend.
  void ChangeAnimationSpeed(float speed);

  // Finds the mover, loads level 0, checks the drag distances, copies the entry mode.
  void Start() override;
  // One frame of steering (skipped whole by the start-up flow's gate when not playing).
  void Update() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("moveDataList", &PlayerMove2::moveDataList)
        .Field("swipeRejetion", &PlayerMove2::swipeRejetion)
        .Field("maxSwipeDistance", &PlayerMove2::maxSwipeDistance);
  }

 private:
  // True while the start-up flow's game state is GamePlaying. O(1).
  bool Playing() const;
  // One frame of drag steering; returns the velocity to hand to the mover, or nothing when
  // the drag is too short to move at all.
  bool Steer(glm::vec3& velocity);

  std::int32_t moveLevel = 0;
  float moveSpeed = 0.0f;
  glm::vec3 startPosition{0.0f};
  engine::Ref<engine::CharacterController> characterController;
  std::int32_t maxLevel_ = 0;
  std::int32_t goldForUpgrade_ = 0;
  float normalizedMoveSpeed_ = 0.0f;
  bool isStartGameEntered_ = false;
};

}  // namespace game
