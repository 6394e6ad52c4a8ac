/*
 * Sends a puff up when the watched tween goes from stopped to playing. Start builds the pool and
 * samples the tween; Update compares that sample with the current state, launches a slot on the
 * change, and advances the moving puffs through Pose.
 */
#include "game/flow/work_puff.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_renderer.h"

namespace game {
namespace {
constexpr int kPuffs = 3;
}

void WorkPuff::Start() {
  puffs_.Create(transform(), kPuffs, "Puff", [](engine::GameObject& go) {
    auto* mesh = go.AddComponent<engine::MeshRenderer>();
    mesh->primitive = engine::PrimitiveType::Sphere;
    mesh->color = engine::Color{1.0f, 1.0f, 1.0f, 0.0f};
  });
  const engine::TweenAnimation* t = tween.Get();
  // A tween already running here counts as seen, so the first puff waits for its next start.
  wasPlaying_ = t && t->IsPlaying();
}

void WorkPuff::Update() {
  const engine::TweenAnimation* t = tween.Get();
  bool playing = t && t->IsPlaying();
  if (playing && !wasPlaying_) {
    // Without a slot from the pool the start is skipped and not counted.
    if (FadingPool::Slot* slot = puffs_.Launch()) {
      ++started_;
      if (engine::GameObject* go = slot->object.Get()) Pose(*go, 0.0f);
    }
  }
  wasPlaying_ = playing;
  puffs_.Advance(engine::Time::deltaTime(), puffTime,
                 [this](engine::GameObject& go, float s) { Pose(go, s); });
}

void WorkPuff::Pose(engine::GameObject& puff, float s) const {
  // With the default fields, s = 0 gives height 1.5, scale 0.36 and alpha 0.85; s = 1 gives 2.7,
  // 1.08 and 0.
  puff.transform()->SetLocalPosition({0.0f, puffHeight + 1.2f * s, -0.2f * s});
  puff.transform()->SetLocalScale(glm::vec3(puffSize * (0.4f + 0.8f * s)));
  if (auto* mesh = puff.GetComponent<engine::MeshRenderer>()) mesh->color.a = 0.85f * (1.0f - s);
}

}  // namespace game
