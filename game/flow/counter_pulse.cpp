/*
 * Each landing event refills a countdown, and LateUpdate derives the scale from what is left of
 * it, always from the rest scale taken in Awake, so restarted pulses do not build up.
 */
#include "game/flow/counter_pulse.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void CounterPulse::Awake() {
  restScale_ = transform()->localScale();
}

void CounterPulse::OnEnable() {
  GoldManager* counter = gold.Get();
  if (!counter) return;
  // Remembers the counter subscribed to, so OnDisable unsubscribes from that one even if gold was
  // reassigned meanwhile.
  listening_ = counter;
  listener_ = counter->OnCoinLanded.AddListener(
      [self = engine::Ref<CounterPulse>(this)](std::int32_t) {
        if (CounterPulse* pulse = self.Get()) pulse->OnLanded();
      });
}

void CounterPulse::OnDisable() {
  if (GoldManager* counter = listening_.Get()) counter->OnCoinLanded.RemoveListener(listener_);
  listening_ = {};
  left_ = 0.0f;
  transform()->SetLocalScale(restScale_);
}

void CounterPulse::OnLanded() {
  ++pulses_;
  left_ = pulseTime;
}

void CounterPulse::LateUpdate() {
  if (left_ <= 0.0f) return;
  left_ = std::max(0.0f, left_ - engine::Time::deltaTime());
  // Halfway through, a pulseScale of 1.35 gives 1 + 0.35 * 0.25 = 1.0875.
  float s = pulseTime > 0.0f ? left_ / pulseTime : 0.0f;
  // Up at once, back down easing in: a tick rather than a wobble.
  transform()->SetLocalScale(restScale_ * (1.0f + (pulseScale - 1.0f) * s * s));
}

}  // namespace game
