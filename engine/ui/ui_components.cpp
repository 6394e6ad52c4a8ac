/*
 * Hands the nine UI component types to the single component registry in one RegisterAll call; a
 * type missing from that list is not registered by this function.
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
  ComponentRegistry::Instance()
      .RegisterAll<Canvas, CanvasScaler, RectTransform, Image, Text, Button, Toggle, ToggleGroup,
                   Slider>();
}

}  // namespace engine
