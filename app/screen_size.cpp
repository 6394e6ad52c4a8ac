#include "app/screen_size.h"

#include <charconv>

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

}  // namespace app
