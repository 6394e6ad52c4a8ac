#include "engine/graphics/graphics_components.h"

#include "engine/assets/component_registry.h"
#include "engine/graphics/camera.h"

namespace engine {

void RegisterGraphicsComponents() {
  auto& registry = ComponentRegistry::Instance();
  registry.Register<Camera>("Camera");
}

}  // namespace engine
