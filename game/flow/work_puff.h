#pragma once
// WorkPuff: a little cloud of steam from a machine each time its work-cycle tween starts.
// It keeps a few puff spheres of its own as hidden children and, on every start of `tween`,
// sends the next one up from puffHeight, growing and fading over puffTime seconds. The cost
// is one check of the tween and the moving puffs a frame.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_animation.h"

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
  struct Puff {
    engine::Ref<engine::GameObject> object;
    float age = -1.0f;  // below 0: resting
  };
  void Launch();
  void Advance(Puff& puff, float dt);

  std::vector<Puff> puffs_;
  std::size_t next_ = 0;
  bool wasPlaying_ = false;
  int started_ = 0;
};

}  // namespace game
