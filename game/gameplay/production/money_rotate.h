#pragma once
// Lays a spilled money bundle flat once it first touches the floor and spins it endlessly (a
// drawn spin: the bundle itself then lies still, a static trigger that costs nothing a frame).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/physics/collision.h"

namespace game {

class MoneyRotate : public engine::Component {
 public:
  bool hasCollidedWithGround = false;
  std::int32_t RotateSpeed() const { return rotateSpeed_; }
  void SetRotateSpeed(std::int32_t v) { rotateSpeed_ = v; }

  void OnCollisionEnter(const engine::Collision& collision) override;
  bool WantsUpdates() const override { return false; }

  template <class F>
  static void Describe(F& f) {
    f.Field("hasCollidedWithGround", &MoneyRotate::hasCollidedWithGround);
  }

 private:
  std::int32_t rotateSpeed_ = 1;
};

}  // namespace game
