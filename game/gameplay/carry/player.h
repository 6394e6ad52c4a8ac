#pragma once
// The hub through which the rest of the game reaches the player character: its movement, its
// carrying and its animation, all on the player's own scene object (tagged "Player").
#include "engine/core/component.h"

namespace game {

class PlayerMove2;
class Collector;
class UniversalAnimator;

class Player : public engine::Component {
 public:
  // Looks the three companions up on the own object; a missing one is left empty and an
  // empty line is logged. O(components).
  void Init();

  // The companions found by Init (null when missing). O(1).
  PlayerMove2* PlayerMove() const;
  Collector* GetCollector() const;
  UniversalAnimator* PlayerAnimation() const;

  // Looks the companions up before the first frame.
  void Start() override { Init(); }
  bool WantsUpdates() const override { return false; }

  template <class F>
  static void Describe(F&) {}

 private:
  engine::Ref<PlayerMove2> playerMove2;
  engine::Ref<Collector> collector;
  engine::Ref<UniversalAnimator> playerAnimation;
};

}  // namespace game
