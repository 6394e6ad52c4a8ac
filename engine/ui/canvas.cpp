/*
 * Works out which screen pixels a canvas covers and at what scale, then writes both into a root
 * canvas's transform. Rectangle, scale and size are computed afresh on each call, but the
 * transform follows a screen change only when ApplyRootLayout runs again. Enabling lays the canvas
 * out before registering it with the UiSystem.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_system.h"

namespace engine {
Rect Canvas::pixelRect() const {
  if (renderMode == RenderMode::ScreenSpaceCamera)
    if (const Camera* camera = worldCamera.Get(); camera && camera->isActiveAndEnabled())
      return camera->pixelRect();
  return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float Canvas::scaleFactor() const {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1.0f;
  const float s = scaler->ScaleFor(pixelRect().size());
  // Callers divide by this scale, so a zero, negative or NaN result becomes 1.
  return s > 0.0f ? s : 1.0f;
}

glm::vec2 Canvas::size() const {
  return pixelRect().size() / scaleFactor();
}

bool Canvas::isRootCanvas() const {
  for (GameObject* o = gameObject()->parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // Keeps overwriting root on the way up, so the outermost canvas wins.
  for (GameObject* o = gameObject()->parent(); o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

glm::vec2 Canvas::ApplyRootLayout() {
  if (!isRootCanvas()) return size();
  const Rect pixels = pixelRect();
  const glm::vec2 centre = pixels.center();
  const float s = scaleFactor();
  Transform* t = transform();
  // A root canvas may still sit under plain objects (a "UI" folder): set world values.
  t->SetPosition({centre, 0.0f});
  t->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  glm::vec3 parentScale{1.0f};
  if (Transform* p = t->parent()) parentScale = p->lossyScale();
  auto safe = [](float v) { return v != 0.0f ? v : 1.0f; };
  // Divides out the parent's scale: with s = 3 under a parent scaled by 2, the local scale is 1.5.
  // A zero parent axis counts as 1 to avoid dividing by zero.
  t->SetLocalScale({s / safe(parentScale.x), s / safe(parentScale.y), 1.0f / safe(parentScale.z)});
  return pixels.size() / s;
}

void Canvas::OnEnable() {
  ApplyRootLayout();
  Runtime::Instance().GetService<UiSystem>().AddCanvas(this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = Runtime::Instance().FindService<UiSystem>()) ui->RemoveCanvas(this);
}

}  // namespace engine
