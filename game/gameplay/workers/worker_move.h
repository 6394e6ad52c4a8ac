#pragma once
// Speed levels of one worker, on the same scheme as the player's: a table indexed by level,
// the current level starting at 0 on every new worker, and the walking speed of that level.
//
// Speed and price are read from the table at the current level, so they are right on a
// template that never woke (an inactive object in the scene).
//
// Speed purchases reach walking workers at once: every level change (the MoveLevel setter and
// Upgrade) writes the new speed into the navigation agent on the worker's own object, which
// hands it to the crowd at its next update. Before the worker's first frame the worker itself
// copies the speed into the agent as well, so a fresh copy walks at its level's speed.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "game/gameplay/carry/player_move2.h"

namespace game {

// One speed level (the list index is the level): the same row as the player's.
using MoveData = PlayerMove2::MoveData;

class WorkerMove : public engine::Component {
 public:
  // Editor-set: at least one entry.
  std::vector<MoveData> moveDataList;

  // The speed level, 0 on a new worker. O(1).
  std::int32_t MoveLevel() const { return moveLevel; }
  // Loads the speed and price of `level` and pushes the speed to the agent; above MaxLevel
  // (or below 0) it logs an error and changes nothing. O(1). Callable on an inactive template.
  void SetMoveLevel(std::int32_t level);
  // Walking speed of the current level, units per second (0 without a table). O(1).
  float MoveSpeed() const;
  // Last level (entries - 1). O(1).
  std::int32_t MaxLevel() const { return static_cast<std::int32_t>(moveDataList.size()) - 1; }
  // Price of the next level (0 without a table). O(1).
  std::int32_t GoldForUpgrade() const;
  // True at the last level. O(1).
  bool IsFullLevel() const { return moveLevel >= MaxLevel(); }

  // One level up; at the last level it logs an error and changes nothing. O(1).
  void Upgrade();

  bool WantsUpdates() const override { return false; }

  template <class F>
  static void Describe(F& f) {
    f.Field("moveDataList", &WorkerMove::moveDataList);
  }

 private:
  // The row of the current level, or null without a table.
  const MoveData* Row() const;
  void PushSpeedToAgent() const;

  std::int32_t moveLevel = 0;
};

}  // namespace game
