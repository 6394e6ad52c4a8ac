/*
 * Compares MD5 digests, as upper-case hex, with known values and checks that feeding the input in
 * pieces changes nothing.
 */
#include "game/framework/md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Md5Test, KnownDigests) {
  struct Case {
    std::string input;
    const char* hex;
  };
  // Padding adds one marker byte and an 8-byte length: 55 + 1 + 8 = 64 just fills a block, while
  // 56 bytes need a second one.
  const Case cases[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"},
      // Lengths around the 56- and 64-byte padding edges.
      {std::string(55, 'a'), "EF1772B6DFF9A122358552954AD0DF65"},
      {std::string(56, 'a'), "3B0C8AC703F828B04C6C197006D17218"},
      {std::string(64, 'a'), "014842D480B571495A4A0363793F7367"},
      {std::string(1000000, 'a'), "7707D6AE4E027C70EEA2A935C2296F21"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.size());
    BV::Md5 md5;
    md5.Update(c.input.data(), c.input.size());
    EXPECT_EQ(md5.FinishHex(), c.hex);
  }
}

TEST(Md5Test, PiecewiseUpdatesGiveTheSameDigest) {
  const std::string text(200, 'x');
  BV::Md5 whole;
  whole.Update(text.data(), text.size());
  BV::Md5 pieces;
  // Seven does not divide 64, so some pieces straddle a block edge. The last piece has 200 - 28 *
  // 7 = 4 bytes, hence the min.
  for (std::size_t i = 0; i < text.size(); i += 7)
    pieces.Update(text.data() + i, std::min<std::size_t>(7, text.size() - i));
  EXPECT_EQ(pieces.FinishHex(), whole.FinishHex());
}

}  // namespace
