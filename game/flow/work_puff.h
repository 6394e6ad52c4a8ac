#pragma once
// WorkPuff: a little cloud of steam from a machine each time its work-cycle tween starts.
// It keeps a few puff spheres of its own as hidden children and, on every start of `tween`,
// sends the next one up from puffHeight, growing and fading over puffTime seconds. The cost
// is one check of the tween and the moving puffs a frame.
#include "engine/core/component.h"
#include "engine/tween/tween_animation.h"
#include "game/flow/fading_pool.h"

namespace game {

class WorkPuff : public engine::Component {
 public:
  engine::Ref<engine::TweenAnimation> tween;
  float puffHeight = 1.5f;
  float puffTime = 0.7f;
  float puffSize = 0.9f;

  void Start() override;
  void Update() override;

  // Puffs started since Start. O(1).
  int puffCount() const { return started_; }

  template <class F>
  static void Describe(F& f) {
    f.Field("tween", &WorkPuff::tween)
        .Field("puffHeight", &WorkPuff::puffHeight)
        .Field("puffTime", &WorkPuff::puffTime)
        .Field("puffSize", &WorkPuff::puffSize);
  }

 private:
  void Pose(engine::GameObject& puff, float s) const;

  FadingPool puffs_;
  bool wasPlaying_ = false;
  int started_ = 0;
};

}  // namespace game
