#pragma once
// Registers the animation components with the component registry.
namespace engine {

// Registers Animator and PlayableDirector. Idempotent; O(1).
void RegisterAnimationComponents();

}  // namespace engine
