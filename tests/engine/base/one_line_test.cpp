// Outside text quoted in an error line keeps the line one line and the terminal untouched.
#include "engine/base/one_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OneLineTest, WritesOutEveryControlCharacterAndKeepsTheRest) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"plain name", "plain name"},
      {"a\nb", "a\\nb"},
      {"a\r\nb\tc", "a\\r\\nb\\tc"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"del\x7f", "del\\x7f"},
      {"c1 \xc2\x9b" "2J", "c1 \\u009b2J"},
      {"名字 é \xc2\xa0", "名字 é \xc2\xa0"},  // other UTF-8, a no-break space among it
      {"back\\slash", "back\\slash"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::OneLine(c.text), c.expected) << c.text;
}

}  // namespace
