#include "game/gameplay/production/look_at_camera.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"

namespace game {
namespace {
// The main camera is the object tagged "MainCamera".
engine::Transform* MainCameraTransform() {
  engine::GameObject* cam = engine::GameObject::FindWithTag("MainCamera");
  return cam ? cam->transform() : nullptr;
}
}  // namespace

void LookAtCamera::OnEnable() {
  m_mainCamera = MainCameraTransform();
  Orient();
}

void LookAtCamera::LateUpdate() {
  if (updateAlways) Orient();
}

void LookAtCamera::Orient() {
  // Every label, every frame: the camera is looked up once.
  engine::Transform* cam = m_mainCamera.Get();
  if (!cam) {
    m_mainCamera = MainCameraTransform();
    cam = m_mainCamera.Get();
  }
  if (!cam) return;
  // Facing the screen the same way the camera looks: the camera's rotation, not a look-at.
  transform()->SetRotation(cam->rotation());
}

void InstantiateSmoke::OnEnable() {
  engine::Transform* smoke = smokeTf.Get();
  if (!smoke) return;
  engine::GameObject* copy = engine::Instantiate(smoke->gameObject(), smoke->position(), smoke->rotation(),
                                                 transform()->parent());
  copy->SetActive(true);
}

}  // namespace game
