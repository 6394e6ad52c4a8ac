/*
 * Holds one process-wide size in pixels; SetSize checks each dimension separately and ignores zero
 * or negative values.
 */
#include "engine/core/screen.h"

namespace engine {
namespace {
int g_width = 1080;
int g_height = 1920;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int width, int height) {
  if (width > 0) g_width = width;
  if (height > 0) g_height = height;
}

}  // namespace engine
