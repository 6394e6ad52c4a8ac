#include "game/framework/double_helper.h"

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace BV {
namespace {

struct Tables {
  std::array<std::string, DoubleHelper::kSuffixCount> suffixes;
  std::array<double, DoubleHelper::kSuffixCount> factors;
  Tables() {
    const char* first[] = {"K", "M", "B", "T"};
    int k = 0;
    for (const char* s : first) suffixes[k++] = s;
    for (char lead : {'a', 'b', 'c'})
      for (char letter = 'a'; letter <= 'z'; ++letter) suffixes[k++] = std::string{lead, letter};
    // Parsed rather than multiplied, so every factor is the exact nearest double.
    for (int i = 0; i < DoubleHelper::kSuffixCount; ++i)
      factors[i] = std::strtod(("1e" + std::to_string(3 * (i + 1))).c_str(), nullptr);
  }
};

const Tables& GetTables() {
  static const Tables tables;
  return tables;
}

// The number as the player's counters showed it: up to 15 significant digits, which hides
// the binary noise of values such as 7.77.
std::string PlainText(double value) {
  return fmt::format("{:.15g}", value);
}

// "0.##": at most two decimals, no trailing zeros.
std::string TwoDecimals(double value) {
  std::string text = fmt::format("{:.2f}", value);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

double DoubleHelper::Round(double d, int digits) {
  const double a = std::fabs(d);
  if (a == 0.0 || !std::isfinite(a)) return a;
  const double p = std::pow(10.0, std::floor(std::log10(a)) + 1.0);
  const double scale = std::pow(10.0, digits);
  // nearbyint rounds ties to even under the default rounding mode.
  return p * (std::nearbyint(a / p * scale) / scale);
}

std::string DoubleHelper::Minify(double num) {
  const Tables& t = GetTables();
  for (int i = kSuffixCount - 1; i >= 0; --i)
    if (num >= t.factors[i]) return TwoDecimals(num / t.factors[i]) + t.suffixes[i];
  return PlainText(num);
}

std::string DoubleHelper::ToString(double num) {
  if (num == 0.0) return "0";
  std::string text = Minify(Round(num, 3));
  return num < 0 ? "-" + text : text;
}

std::string DoubleHelper::ToString(float num) {
  return ToString(static_cast<double>(num));
}
std::string DoubleHelper::ToString(std::int32_t num) {
  return ToString(static_cast<double>(num));
}

std::optional<double> DoubleHelper::ToDouble(std::string_view str) {
  std::string text(str);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  if (text.empty()) return std::nullopt;
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(begin, &end);
  if (end == begin || *end != '\0' || errno == ERANGE) return std::nullopt;
  return value;
}

const std::string& DoubleHelper::Suffix(int index) {
  return GetTables().suffixes.at(index);
}

}  // namespace BV
