#pragma once
// The player's money pick-up: a trigger volume around the player that pulls every money
// bundle it touches onto the player while shrinking it, then cashes it.
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/gameplay/carry/put_tween_data.h"

namespace game {

class Collector;
class CollectableItem;

class MoneyCollector : public engine::Component {
 public:
  // The player's collector (null until it links itself).
  Collector* GetCollector() const { return collector.Get(); }
  // Set by the player's collector when it is created.
  void SetCollector(Collector* c) { collector = c; }
  // The collector's money flight settings (jumpTime and ease are used); defaults without one.
  const PutTweenData& PickMoneyData() const;

  // The pick-up test: money bundles stop falling and colliding and are pulled in.
  void OnTriggerEnter(engine::Collider* other) override;
  bool WantsUpdates() const override { return false; }

  template <class F>
  static void Describe(F& f) {
    f.Field("collector", &MoneyCollector::collector);
  }

 private:
  engine::Routine MoneyJumpOnPerson(engine::Ref<CollectableItem> money);

  engine::Ref<Collector> collector;
};

}  // namespace game
