/*
 * Hands both animation component types to the shared component registry in a single call.
 */
#include "engine/anim/anim_components.h"

#include "engine/anim/animator.h"
#include "engine/anim/playable_director.h"
#include "engine/assets/fields.h"

namespace engine {

void RegisterAnimationComponents() {
  ComponentRegistry::Instance().RegisterAll<Animator, PlayableDirector>();
}

}  // namespace engine
