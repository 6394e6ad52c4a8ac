#pragma once
// The --screen option's text, shared by the desktop command line and the browser page.
#include <string_view>

namespace app {

// Reads "WIDTHxHEIGHT" (one to nine digits each side, nothing else); false when it is not that.
// Cheap: no allocation.
bool ParseScreenSize(std::string_view text, int& width, int& height);

}  // namespace app
