/*
 * Runs a table of patterns through CompositeFormat with the same four arguments, so index 0 is 7,
 * 1 is "text", 2 is true and 3 is 1.5.
 */
#include "game/framework/composite_format.h"

#include <gtest/gtest.h>

namespace {

TEST(CompositeFormatTest, FormatsItemsLikeTheStudioMessages) {
  struct Case {
    std::string pattern;
    std::string expected;
  };
  // A width pads on the left when positive and on the right when negative. One bad item returns
  // the whole pattern: index 9 has no argument, Q is no known format, and D2 needs an integer but
  // gets a text.
  const Case cases[] = {
      {"{0} {1}", "7 text"},
      {"{1}{0}", "text7"},
      {"{0:D2}", "07"},
      {"{0:d3}|{0,4}|{0,-4}|", "007|   7|7   |"},
      {"{0:X2}", "07"},
      {"{{literal}} {0}", "{literal} 7"},
      {"{2}", "True"},
      {"{3:F2}", "1.50"},
      // Malformed or out-of-range patterns come back untouched.
      {"{0", "{0"},
      {"0}", "0}"},
      {"{x}", "{x}"},
      {"{9}", "{9}"},
      {"{0:Q}", "{0:Q}"},
      {"{1:D2}", "{1:D2}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(BV::CompositeFormat(c.pattern, 7, std::string("text"), true, 1.5), c.expected);
  }
}

}  // namespace
