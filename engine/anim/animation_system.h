#pragma once
// The animation system: in the frame's after-Update slot it advances the enabled timeline
// players by the scaled frame time and lets enabled animators consume their triggers. Animators
// and directors add themselves when enabled and leave when disabled.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace engine {

class Animator;
class PlayableDirector;

class AnimationSystem final : public Service {
 public:
  // Registers the after-Update step.
  explicit AnimationSystem(Runtime& runtime);
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // Membership; adding twice is once. O(members).
  void Add(Animator* animator);
  void Remove(Animator* animator);
  void Add(PlayableDirector* director);
  void Remove(PlayableDirector* director);

  // One step: directors advance by `deltaTime`, triggers are consumed. O(members).
  void Step(double deltaTime);

 private:
  Runtime& runtime_;
  Runtime::SystemId system_ = 0;
  std::vector<ObjectId> animators_;
  std::vector<ObjectId> directors_;
};

}  // namespace engine
