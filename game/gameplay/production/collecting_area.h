#pragma once
// A machine's input or output area: a trigger volume that knows its producer and the kind of
// good it holds.
#include "engine/physics/box_collider.h"
#include "game/gameplay/production/item_types.h"
#include "game/gameplay/production/trigger_call_back.h"

namespace game {

class Producer;

class CollectingArea : public TriggerCallBack {
 public:
  // Shown while the producer's output area is full.
  engine::Ref<engine::GameObject> maxIndicator;

  Producer* RootProducer() const;
  void SetRootProducer(Producer* p);
  ECollectableItemType CollectableItemType() const { return collectableItemType_; }
  void SetCollectableItemType(ECollectableItemType t) { collectableItemType_ = t; }
  // The area's box collider (fetched before the first frame; carriers test its bounds).
  engine::BoxCollider* GetBoxCollider() const { return boxCollider_.Get(); }

  void Start() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("maxIndicator", &CollectingArea::maxIndicator);
  }

 private:
  engine::Ref<Producer> rootProducer_;
  ECollectableItemType collectableItemType_ = ECollectableItemType::_NULL;
  engine::Ref<engine::BoxCollider> boxCollider_;
};

}  // namespace game
