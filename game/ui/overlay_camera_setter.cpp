/*
 * Turns this object's camera into an overlay and adds it to the main camera's stack at start.
 */
#include "game/ui/overlay_camera_setter.h"

#include "engine/graphics/camera.h"

namespace game {

void OverlayCameraSetter::Start() {
  engine::Camera* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  camera->renderType = engine::CameraRenderType::Overlay;
  engine::Camera* main = engine::Camera::main();
  // The comparison keeps a camera that is itself the main one out of its own stack.
  if (main && main != camera) main->cameraStack.emplace_back(camera);
}

}  // namespace game
