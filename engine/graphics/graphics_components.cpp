/*
 * Ties each drawing component type to the name given for it here in the one shared
 * ComponentRegistry, so a lookup by that name can find the type.
 */
#include "engine/graphics/graphics_components.h"

#include "engine/assets/fields.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/world_label.h"

namespace engine {

void RegisterGraphicsComponents() {
  auto& registry = ComponentRegistry::Instance();
  registry.Register<Camera>("Camera");
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<Light>("Light");
  registry.Register<WorldLabel>("WorldLabel");
}

}  // namespace engine
