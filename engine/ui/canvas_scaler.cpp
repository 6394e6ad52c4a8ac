/*
 * Turns a screen size into pixels per canvas unit, by fixed factor or by blending width and height
 * ratios.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ScaleWithScreenSize(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight) {
  const float refW = std::max(reference.x, 1.0f);
  const float refH = std::max(reference.y, 1.0f);
  // Clamping to 1 keeps the logarithm finite.
  const float logW = std::log2(std::max(screen.x, 1.0f) / refW);
  const float logH = std::log2(std::max(screen.y, 1.0f) / refH);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Ratios 2 and 0.5 at match 0.5 have logs 1 and -1, giving scale 1.
  return std::exp2(logW + (logH - logW) * match);
}

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
  if (uiScaleMode == CanvasScaleMode::ConstantPixelSize)
    return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  return ScaleWithScreenSize(screen, referenceResolution, matchWidthOrHeight);
}

}  // namespace engine
