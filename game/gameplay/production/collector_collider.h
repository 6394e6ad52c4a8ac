#pragma once
// The carrier's own trigger volume: forwards every entering collider to the carrier.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/physics/collider.h"

namespace game {

class CollectorCollider : public engine::Component {
 public:
  engine::Event<engine::Collider*> collectAction;

  engine::Collider* GetCollider() const { return collider_.Get(); }
  void Start() override { collider_ = GetComponent<engine::Collider>(); }
  void OnTriggerEnter(engine::Collider* other) override;

  template <class F>
  static void Describe(F&) {}

 private:
  engine::Ref<engine::Collider> collider_;
};

}  // namespace game
