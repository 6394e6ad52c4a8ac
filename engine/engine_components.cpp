/*
 * Connects the engine's modules at start-up: it gives the scene manager the loader's functions for
 * finding and reading scene files, then runs each module's registration in turn.
 */
#include "engine/engine_components.h"

#include "engine/anim/anim_components.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/graphics/graphics_components.h"
#include "engine/nav/nav_components.h"
#include "engine/physics/physics_components.h"
#include "engine/services/attribution_client.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/ui_components.h"

namespace engine {

// Each engine module registers its component types here, once per process.
void RegisterEngineComponents() {
  static bool done = false;
  if (done) return;
  // Set before the registrations run, so a call made from inside one of them returns at once.
  done = true;
  SceneManager::SetSceneReader({&SceneLoader::ResolveSceneFile, &SceneLoader::LoadFile});
  RegisterNavigationComponents();
  RegisterGraphicsComponents();
  RegisterPhysicsComponents();
  RegisterUiComponents();
  RegisterAnimationComponents();
  RegisterTweenComponents();
  RegisterServiceComponents();
}

}  // namespace engine
