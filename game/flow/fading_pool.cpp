/*
 * Keeps a ring of reusable child objects: Create fills the slots, Launch hands them out in turn,
 * and Advance ages, poses and finally hides them. A slot counts as showing while its age is 0 or
 * more, so Launch starts an effect by resetting that field and Advance ends it by setting -1.
 */
#include "game/flow/fading_pool.h"

#include <algorithm>

namespace game {

void FadingPool::Create(engine::Transform* parent, int count, const char* name,
                        const std::function<void(engine::GameObject&)>& dress) {
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    dress(*go);
    go->SetActive(false);
    slots_.push_back({go});
  }
}

FadingPool::Slot* FadingPool::Launch() {
  if (slots_.empty()) return nullptr;
  Slot& slot = slots_[next_];
  next_ = (next_ + 1) % slots_.size();
  launched_ = true;
  slot.age = 0.0f;
  slot.amount = 0;
  if (engine::GameObject* go = slot.object.Get()) go->SetActive(true);
  return &slot;
}

FadingPool::Slot* FadingPool::Newest() {
  if (!launched_) return nullptr;
  // next_ already points past the last launch. With 4 slots and next_ wrapped to 0, (0 + 4 - 1) %
  // 4 gives slot 3; adding the size first keeps the unsigned sum from going below zero.
  return &slots_[(next_ + slots_.size() - 1) % slots_.size()];
}

void FadingPool::Advance(float dt, float life,
                         const std::function<void(engine::GameObject&, float)>& pose) {
  // The floor keeps the division below away from zero.
  life = std::max(life, 0.05f);
  for (Slot& slot : slots_) {
    if (slot.age < 0.0f) continue;
    engine::GameObject* go = slot.object.Get();
    if (!go) continue;
    slot.age += dt;
    float s = slot.age / life;
    if (s >= 1.0f) {
      slot.age = -1.0f;
      go->SetActive(false);
      continue;
    }
    pose(*go, s);
  }
}

}  // namespace game
