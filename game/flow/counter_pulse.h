#pragma once
// CounterPulse: the gold counter's coin swells and settles each time a flying coin lands on
// it, so the counter visibly ticks up coin by coin. It listens to the gold counter's
// OnCoinLanded while enabled; a pulse lasts pulseTime seconds and a landing during one starts
// it again. Costs one scale write a frame while pulsing.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/gameplay/economy/gold_manager.h"

namespace game {

class CounterPulse : public engine::Component {
 public:
  engine::Ref<GoldManager> gold;
  float pulseScale = 1.35f;
  float pulseTime = 0.2f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // Landings seen since Awake. O(1).
  int pulseCount() const { return pulses_; }

  template <class F>
  static void Describe(F& f) {
    f.Field("gold", &CounterPulse::gold)
        .Field("pulseScale", &CounterPulse::pulseScale)
        .Field("pulseTime", &CounterPulse::pulseTime);
  }

 private:
  void OnLanded();

  glm::vec3 restScale_{1.0f};
  float left_ = 0.0f;
  int pulses_ = 0;
  engine::Event<std::int32_t>::HandlerId listener_ = 0;
  engine::Ref<GoldManager> listening_;
};

}  // namespace game
