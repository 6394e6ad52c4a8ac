/*
 * Bounds how much of an image shows, leaving the stored amount untouched.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace engine {

float Image::VisibleFill() const {
  return type == ImageType::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
}

}  // namespace engine
