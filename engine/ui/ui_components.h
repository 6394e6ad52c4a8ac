#pragma once
// Registers the UI components with the component registry, so scene files can create and
// configure them.
namespace engine {

// Registers Canvas, CanvasScaler, RectTransform, Image, Text, Button, Toggle, ToggleGroup and
// Slider. Idempotent; O(1).
void RegisterUiComponents();

}  // namespace engine
