#include "app/screen_size.h"

#include <charconv>
#include <string>

namespace app {
namespace {

// One to nine digits: enough for any screen, and never more than an int holds.
bool ParseSide(std::string_view digits, int& side) {
  if (digits.empty() || digits.size() > 9) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  side = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), side);
  return true;
}

}  // namespace

bool ParseScreenSize(std::string_view text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ParseSide(text.substr(0, x), width) && ParseSide(text.substr(x + 1), height);
}

bool ParseRenderScale(std::string_view text, float& scale) {
  if (text.empty() || text.size() > 8) return false;
  bool point = false;
  int digits = 0;
  for (char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      ++digits;
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  // The digits are checked above, so the standard parse reads the whole text.
  const float value = std::stof(std::string(text));
  if (value < kMinRenderScale || value > 1.0f) return false;
  scale = value;
  return true;
}

}  // namespace app
