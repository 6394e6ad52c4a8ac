#pragma once
// The screen (or window) size in pixels. Headless runs default to 1080x1920 (portrait).
namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  // Sets the size (the window on resize, the command line's --screen).
  static void SetSize(int width, int height);
};

}  // namespace engine
