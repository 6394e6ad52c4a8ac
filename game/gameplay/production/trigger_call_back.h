#pragma once
// Turns trigger notifications into assignable callbacks (one handler each; assigning replaces).
// Base of goods, areas and the upgrade areas.
#include <functional>

#include "engine/core/component.h"
#include "engine/physics/collider.h"

namespace game {

class TriggerCallBack : public engine::Component {
 public:
  using Handler = std::function<void(engine::Collider*)>;

  // The object's own collider (set before the first frame).
  engine::Collider* GetCollider() const { return collider_.Get(); }
  Handler m_onEnter;
  Handler m_onExit;

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  // Goods, areas and upgrade areas act on trigger calls, routines and delayed calls only: none
  // of them has an Update or LateUpdate, and thousands of goods would cost two empty calls
  // each a frame. A subclass that adds a per-frame hook says so by overriding this again.
  bool WantsUpdates() const override { return false; }

  template <class F>
  static void Describe(F&) {}

 protected:
  void SetCollider(engine::Collider* c) { collider_ = c; }
  // The base's before-first-frame step, for subclasses that replace Start.
  void TriggerCallBackStart();

 private:
  engine::Ref<engine::Collider> collider_;
};

}  // namespace game
