#pragma once
// Short texts of large numbers for counters: three significant digits and a suffix per factor of
// a thousand ("1.23K", "1M", "1.5aa" ... up to "cz" for 10^246).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace BV {

class DoubleHelper {
 public:
  // The short text of `num`: "0" for 0, else Round(num, 3) scaled by Minify, "-" in front of
  // negative values. O(82).
  static std::string ToString(double num);
  static std::string ToString(float num);
  static std::string ToString(std::int32_t num);
  // |d| rounded to `digits` significant digits (ties to even).
  static double Round(double d, int digits);
  // `num` divided by its largest factor 10^(3k) with the suffix ("1.23K"); below 1000 the
  // plain text of the number.
  static std::string Minify(double num);
  // The text as a number ("1234.5", "-2e3"); nothing when it is not a number.
  static std::optional<double> ToDouble(std::string_view str);
  // The suffix for 10^(3*(index+1)), index 0 to 81 ("K" ... "cz").
  static const std::string& Suffix(int index);
  // Number of suffixes.
  static constexpr int kSuffixCount = 82;
};

}  // namespace BV
