/*
 * Ties each UI component type to a name in the shared registry; call it before loading scenes that
 * use those names.
 */
#include "engine/ui/ui_components.h"

#include "engine/assets/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace engine {

void RegisterUiComponents() {
  auto& r = ComponentRegistry::Instance();
  // The names are plain strings, so renaming a class does not change what it is registered as.
  r.Register<Canvas>("Canvas");
  r.Register<CanvasScaler>("CanvasScaler");
  r.Register<RectTransform>("RectTransform");
  r.Register<Image>("Image");
  r.Register<Text>("Text");
  r.Register<Button>("Button");
  r.Register<Toggle>("Toggle");
  r.Register<ToggleGroup>("ToggleGroup");
  r.Register<Slider>("Slider");
}

}  // namespace engine
