// The seal's key costs: new saves carry theirs (a phone-fit cost), and a save written before
// the costs were stored (a copy from the program as it was, "IFS1:") still opens.
#include "engine/assets/save_cipher.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/save_json.h"
#include "engine/assets/save_package.h"

namespace {

using engine::SaveCipher;

const char* const kPassword = engine::SaveSettings::kDefaultPassword;

// Reads in binary mode so that no byte is translated. A file that can't be opened gives an empty
// string, which the prefix assertion in the test then reports.
std::string FixtureSave() {
  std::ifstream in(IF_TEST_DIR "/engine/assets/fixtures/SaveData_1_IFS1", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Decodes the base64 text after the prefix into raw bytes. The prefix is skipped by length and not
// compared, so callers must pass a save of the new form. Decoded data is shorter than its text, so
// a buffer of the text's size is enough and is then cut to the real length.
std::vector<unsigned char> Body(const std::string& sealed) {
  const std::string_view text = std::string_view(sealed).substr(SaveCipher::kPrefix.size());
  std::vector<unsigned char> bytes(text.size());
  std::size_t length = 0;
  sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                    sodium_base64_VARIANT_ORIGINAL);
  bytes.resize(length);
  return bytes;
}

// The reverse of Body, used to put an edited body back into the stored form.
std::string Sealed(const std::vector<unsigned char>& body) {
  std::string out(sodium_base64_ENCODED_LEN(body.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), body.data(), body.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  // The encoded length includes a closing zero byte, which must not end up in the save: 12 bytes
  // encode to 16 characters, the buffer is 17, and one is cut off.
  out.resize(out.size() - 1);
  return std::string(SaveCipher::kPrefix) + out;
}

// Lowest byte first: 4096 is stored as 00 10 00 00. Each byte is widened before its shift, since a
// high byte shifted by 24 as an int could overflow. Four bytes must exist from the given position.
std::uint32_t Le32(const std::vector<unsigned char>& b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}

// The key cache is cleared on both sides of each test, so the exact derivation counts don't depend
// on which tests ran before.
class SaveCipherTest : public ::testing::Test {
 protected:
  void SetUp() override { SaveCipher::ResetCache(); }
  void TearDown() override { SaveCipher::ResetCache(); }
};

TEST_F(SaveCipherTest, ASaveWrittenBeforeTheCostsWereStoredStillOpens) {
  const std::string stored = FixtureSave();
  ASSERT_EQ(stored.rfind(SaveCipher::kLegacyPrefix, 0), 0u) << "the fixture is an old save";
  auto plain = SaveCipher::Open(stored, kPassword);
  ASSERT_TRUE(plain) << plain.error();
  auto tree = engine::SaveJson::Parse(*plain);
  ASSERT_TRUE(tree) << tree.error();
  // Checking a field shows that the opened text is the real save content, not merely that opening
  // reported success.
  EXPECT_EQ((*tree)["name"], "Player");
  EXPECT_EQ(SaveCipher::DerivationCount(), 1u);
}

TEST_F(SaveCipherTest, NewSavesCarryTheirCostsAndOpenWithOneDerivation) {
  auto sealed = SaveCipher::Seal("{\"a\":1}", kPassword);
  ASSERT_TRUE(sealed) << sealed.error();
  ASSERT_EQ(sealed->rfind(SaveCipher::kPrefix, 0), 0u);
  // The body begins with two 32-bit numbers, the passes at byte 0 and the memory at byte 4.
  const std::vector<unsigned char> body = Body(*sealed);
  EXPECT_EQ(Le32(body, 0), 3u) << "passes";
  EXPECT_EQ(Le32(body, 4), 4096u) << "memory in KiB";
  auto again = SaveCipher::Seal("{\"a\":2}", kPassword);
  ASSERT_TRUE(again) << again.error();
  auto opened = SaveCipher::Open(*again, kPassword);
  ASSERT_TRUE(opened) << opened.error();
  EXPECT_EQ(*opened, "{\"a\":2}");
  EXPECT_EQ(SaveCipher::DerivationCount(), 1u) << "sealing and opening share one key";
  // With the cached key gone, opening has to succeed from the password and what the save itself
  // stores.
  SaveCipher::ResetCache();
  const auto fresh = SaveCipher::Open(*again, kPassword);
  EXPECT_TRUE(fresh) << "a fresh run opens it too: " << fresh.error();
}

// The stored costs are checked before any key is derived, and authenticated after.
TEST_F(SaveCipherTest, CostsThatAreOutOfRangeOrAlteredAreRefused) {
  auto sealed = SaveCipher::Seal("{}", kPassword);
  ASSERT_TRUE(sealed) << sealed.error();
  struct Edit {
    std::size_t byte;
    unsigned char value;
    const char* error;
  };
  // Each edit changes one byte of a good header. The 4096 lies wholly in byte 5, so zeroing that
  // byte leaves no memory at all. Two passes are within range, so that edit gets past the range
  // check and is refused only by authentication.
  for (const Edit& e :
       {Edit{0, 100, "sealed with key costs out of range"},                       // 100 passes
        Edit{7, 0x40, "sealed with key costs out of range"},                      // 4 GiB
        Edit{5, 0, "sealed with key costs out of range"},                         // no memory
        Edit{0, 2, "authentication failed (wrong password or damaged data)"}}) {  // 2 passes
    std::vector<unsigned char> body = Body(*sealed);
    body[e.byte] = e.value;
    // Drops any key kept from sealing or from the previous edit, so each altered save is judged on
    // its own.
    SaveCipher::ResetCache();
    const auto opened = SaveCipher::Open(Sealed(body), kPassword);
    EXPECT_FALSE(opened) << "byte " << e.byte;
    EXPECT_EQ(opened.error(), e.error) << "byte " << e.byte;
  }
}

}  // namespace
