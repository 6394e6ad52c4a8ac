/*
 * Checks how DoubleHelper shortens numbers to text of about three digits with a suffix, and how it
 * rounds and parses them. The suffix and rounding tests cover the parts that the short texts are
 * built on, so a failure there helps explain one in the first test.
 */
#include "game/framework/double_helper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using BV::DoubleHelper;

TEST(DoubleHelperTest, ShortTexts) {
  struct Case {
    double num;
    const char* text;
  };
  // Rounding to three digits can carry a number into the next suffix: 999.4 stays "999", but 999.6
  // rounds to 1000 and reads "1K", and 999999 reads "1M".
  const Case cases[] = {
      {0, "0"},         {12.5, "12.5"},    {999.4, "999"},   {999.6, "1K"},  {1000, "1K"},
      {1234, "1.23K"},  {-1234, "-1.23K"}, {12345, "12.3K"}, {999999, "1M"}, {1.5e9, "1.5B"},
      {2e12, "2T"},     {1.5e15, "1.5aa"}, {7.77, "7.77"},   {0.5, "0.5"},   {1e246, "1cz"},
      {5e248, "500cz"}, {-0.25, "-0.25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.num);
    EXPECT_EQ(DoubleHelper::ToString(c.num), c.text);
  }
  EXPECT_EQ(DoubleHelper::ToString(1234), "1.23K");
  EXPECT_EQ(DoubleHelper::ToString(1.5f), "1.5");
}

TEST(DoubleHelperTest, SuffixTableRunsFromThousandsToCz) {
  EXPECT_EQ(DoubleHelper::Suffix(0), "K");
  EXPECT_EQ(DoubleHelper::Suffix(3), "T");
  EXPECT_EQ(DoubleHelper::Suffix(4), "aa");
  EXPECT_EQ(DoubleHelper::Suffix(29), "az");
  EXPECT_EQ(DoubleHelper::Suffix(30), "ba");
  EXPECT_EQ(DoubleHelper::Suffix(DoubleHelper::kSuffixCount - 1), "cz");
  // Every suffix is used by exactly its own power of a thousand.
  for (int k = 0; k < DoubleHelper::kSuffixCount; ++k) {
    // Suffix k belongs to 10^(3(k+1)): k = 0 gives 2000 and "2K", k = 4 gives 2e15 and "2aa".
    const double factor = std::pow(10.0, 3 * (k + 1));
    EXPECT_EQ(DoubleHelper::Minify(factor * 2), "2" + DoubleHelper::Suffix(k)) << k;
  }
}

TEST(DoubleHelperTest, RoundKeepsSignificantDigitsWithTiesToEven) {
  EXPECT_DOUBLE_EQ(DoubleHelper::Round(1234.0, 3), 1230.0);
  EXPECT_DOUBLE_EQ(DoubleHelper::Round(-1234.0, 3), 1230.0);
  EXPECT_DOUBLE_EQ(DoubleHelper::Round(0.00012345, 2), 0.00012);
  // At three digits 1125 is 112.5 tens, a tie that goes to the even 112. The next line's 113.5
  // goes to 114.
  EXPECT_DOUBLE_EQ(DoubleHelper::Round(1125.0, 3), 1120.0);
  EXPECT_DOUBLE_EQ(DoubleHelper::Round(1135.0, 3), 1140.0);
  EXPECT_EQ(DoubleHelper::Round(0.0, 3), 0.0);
}

TEST(DoubleHelperTest, ToDoubleParsesNumbersAndRefusesTheRest) {
  EXPECT_EQ(DoubleHelper::ToDouble("1234.5"), 1234.5);
  EXPECT_EQ(DoubleHelper::ToDouble(" -2e3 "), -2000.0);
  EXPECT_FALSE(DoubleHelper::ToDouble(""));
  EXPECT_FALSE(DoubleHelper::ToDouble("12abc"));
  EXPECT_FALSE(DoubleHelper::ToDouble("abc"));
  // Too large for a double, so it is refused rather than read as infinity.
  EXPECT_FALSE(DoubleHelper::ToDouble("1e999"));
}

}  // namespace
