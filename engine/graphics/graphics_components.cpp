/*
 * Hands the four drawing component types to the shared component registry in one call, so they can
 * be looked up there.
 */
#include "engine/graphics/graphics_components.h"

#include "engine/assets/fields.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/world_label.h"

namespace engine {

void RegisterGraphicsComponents() {
  ComponentRegistry::Instance().RegisterAll<Camera, MeshRenderer, Light, WorldLabel>();
}

}  // namespace engine
