#pragma once
// The --screen and --render-scale options' texts, shared by the desktop command line and the
// browser page (?scale=).
#include <string_view>

namespace app {

// Reads "WIDTHxHEIGHT" (one to nine digits each side, nothing else); false when it is not that.
// Cheap: no allocation.
bool ParseScreenSize(std::string_view text, int& width, int& height);

// The smallest part of the screen's size the world may be drawn at.
constexpr float kMinRenderScale = 0.25f;
// Reads a render scale: a decimal from kMinRenderScale to 1 such as "0.5" (digits and one
// point, nothing else); false when it is not that. Cheap: no allocation.
bool ParseRenderScale(std::string_view text, float& scale);

}  // namespace app
