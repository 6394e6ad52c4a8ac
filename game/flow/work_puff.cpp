#include "game/flow/work_puff.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_renderer.h"

namespace game {
namespace {
constexpr int kPuffs = 3;
}

void WorkPuff::Start() {
  for (int i = 0; i < kPuffs; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Puff");
    go->transform()->SetParent(transform(), false);
    auto* mesh = go->AddComponent<engine::MeshRenderer>();
    mesh->primitive = engine::PrimitiveType::Sphere;
    mesh->color = engine::Color{1.0f, 1.0f, 1.0f, 0.0f};
    go->SetActive(false);
    puffs_.push_back({go, -1.0f});
  }
  const engine::TweenAnimation* t = tween.Get();
  wasPlaying_ = t && t->IsPlaying();
}

void WorkPuff::Update() {
  const engine::TweenAnimation* t = tween.Get();
  bool playing = t && t->IsPlaying();
  if (playing && !wasPlaying_) Launch();
  wasPlaying_ = playing;
  float dt = engine::Time::deltaTime();
  for (Puff& p : puffs_)
    if (p.age >= 0.0f) Advance(p, dt);
}

void WorkPuff::Launch() {
  if (puffs_.empty()) return;
  Puff& p = puffs_[next_];
  next_ = (next_ + 1) % puffs_.size();
  p.age = 0.0f;
  ++started_;
  if (engine::GameObject* go = p.object.Get()) go->SetActive(true);
  Advance(p, 0.0f);
}

void WorkPuff::Advance(Puff& p, float dt) {
  engine::GameObject* go = p.object.Get();
  if (!go) return;
  p.age += dt;
  float life = std::max(puffTime, 0.05f);
  float s = std::min(p.age / life, 1.0f);
  if (s >= 1.0f) {
    p.age = -1.0f;
    go->SetActive(false);
    return;
  }
  go->transform()->SetLocalPosition({0.0f, puffHeight + 1.2f * s, -0.2f * s});
  go->transform()->SetLocalScale(glm::vec3(puffSize * (0.4f + 0.8f * s)));
  if (auto* mesh = go->GetComponent<engine::MeshRenderer>()) mesh->color.a = 0.85f * (1.0f - s);
}

}  // namespace game
