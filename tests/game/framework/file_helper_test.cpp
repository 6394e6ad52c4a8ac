/*
 * Exercises FileHelper on real files in a scratch folder and on byte buffers in memory. The file
 * tests pair each result with the log, since some failures are expected to be silent and others to
 * leave a message. The text tests cover conversion between strings and fixed-size byte fields,
 * where padding, the first NUL and malformed UTF-8 decide the result.
 */
#include "game/framework/file_helper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/application.h"
#include "game/framework/debugger.h"
#include "support/runtime_fixture.h"
#include "support/scratch_folder.h"
#include "logging_test_base.h"

namespace {

namespace fs = std::filesystem;
using BV::FileHelper;

// `padTo` only lengthens: "ab" padded to 8 gets six zero bytes, and longer text is not cut.
std::vector<std::uint8_t> Bytes(std::string_view s, std::size_t padTo = 0) {
  std::vector<std::uint8_t> out(s.begin(), s.end());
  if (out.size() < padTo) out.resize(padTo, 0);
  return out;
}

class FileHelperTest : public testing_support::LoggingTest {
 protected:
  // Binary mode keeps the bytes as given, which the digests and sizes depend on. The temporary
  // stream closes at the end of the statement, so the file is complete before its path is
  // returned.
  std::string Write(const std::string& name, const std::string& content) {
    std::ofstream(dir / name, std::ios::binary) << content;
    return (dir / name).string();
  }

  // The order of these members matters: `dir` is taken from `scratch`, and `dataFolder` from
  // `dir`. Destruction runs the other way, so the data folder setting ends before the scratch
  // folder does.
  testing_support::ScratchFolder scratch{"bv_file_helper"};
  fs::path dir = scratch.path();
  testing_support::ScopedDataFolder dataFolder{dir / "data"};
};

TEST_F(FileHelperTest, Md5OfFilesAndOfMissingOnes) {
  EXPECT_EQ(FileHelper::MD5Hash(Write("abc.txt", "abc")), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(FileHelper::MD5Hash(Write("empty.txt", "")), "D41D8CD98F00B204E9800998ECF8427E");
  // Cleared so that the final check covers the missing file and the folder alone: both give an
  // empty digest without a message.
  log.Clear();
  EXPECT_EQ(FileHelper::MD5Hash((dir / "missing").string()), "");
  EXPECT_EQ(FileHelper::MD5Hash(dir.string()), "");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileHelperTest, Md5ReadErrorIsLoggedAndEmpty) {
  // A regular file whose first bytes cannot be read, whoever runs the test.
  const std::string path = "/proc/self/mem";
  // The path exists only on systems with a Linux-style /proc, so the test is skipped elsewhere.
  if (!fs::is_regular_file(path)) GTEST_SKIP() << "no " << path << " here";
  EXPECT_EQ(FileHelper::MD5Hash(path), "");
  EXPECT_TRUE(log.Contains("File is Error: " + path + " "));
}

TEST_F(FileHelperTest, TdrBytesToString) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string text;
  };
  // The removed samples are U+1F300, U+1F600 and U+1F6FF; U+1F700 and U+2600 lie outside and stay.
  // The literals are split after a hex escape because a following "b" or "c" would be read as
  // another hex digit. A sequence cut short after two bytes yields one U+FFFD, not two.
  const Case cases[] = {
      {"empty", {}, ""},
      {"NUL padded", Bytes("ab", 8), "ab"},
      {"cut at the first NUL", Bytes(std::string("ab\0cd", 5)), "ab"},
      {"Chinese kept", Bytes("玩家1"), "玩家1"},
      {"pictographs removed",
       Bytes("a\xF0\x9F\x8C\x80"
             "b\xF0\x9F\x98\x80"
             "c\xF0\x9F\x9B\xBF"),
       "abc"},
      {"outside the blocks kept",
       Bytes("\xF0\x9F\x9C\x80"
             "x\xE2\x98\x80"),
       "\xF0\x9F\x9C\x80"
       "x\xE2\x98\x80"},
      {"invalid bytes read as replacement",
       Bytes("a\xFF"
             "b"),
       "a\xEF\xBF\xBD"
       "b"},
      {"truncated sequence", Bytes("a\xE7\x8E"), "a\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileHelper::TdrBytesToString(c.bytes), c.text);
  }
}

TEST_F(FileHelperTest, StringToTdrBytesWritesWithoutTerminatorAndRefusesOverflow) {
  // The 0xAA filling shows which bytes were touched. The text takes 3 + 1 bytes, and the last two
  // keep their filling, so no terminator or padding is written.
  std::vector<std::uint8_t> buffer(6, 0xAA);
  EXPECT_TRUE(FileHelper::StringToTdrBytes(buffer, "中a"));
  EXPECT_EQ(buffer, (std::vector<std::uint8_t>{0xE4, 0xB8, 0xAD, 'a', 0xAA, 0xAA}));
  std::vector<std::uint8_t> small(2, 0xAA);
  EXPECT_FALSE(FileHelper::StringToTdrBytes(small, "abc"));
  // Three bytes do not fit into two, and the refusal leaves no partial text behind.
  EXPECT_EQ(small, (std::vector<std::uint8_t>{0xAA, 0xAA}));
}

TEST_F(FileHelperTest, VisualLengthCountsWideCharactersTwice) {
  struct Case {
    std::string text;
    std::int32_t length;
  };
  // Counting is by UTF-16 unit, with 2 for a unit of 256 or more: "ab中" is 1 + 1 + 2 = 4. It stops
  // at the first NUL, so "ab\0cd" gives 2.
  const Case cases[] = {{"", 0},
                        {"ab中", 4},
                        {"\xC3\xA9", 1},  // U+00E9 is below 256
                        {"\xC4\x80", 2},  // U+0100
                        {std::string("ab\0cd", 5), 2},
                        {"\xF0\x9F\x98\x80", 4}};  // two UTF-16 units
  for (const Case& c : cases) EXPECT_EQ(FileHelper::GetStringVisualLength(c.text), c.length);
}

TEST_F(FileHelperTest, FileSize) {
  EXPECT_EQ(FileHelper::GetFileSize(Write("five", "12345")), 5);
  // A missing file and a folder both report 0, so the size alone does not tell them from an empty
  // file.
  EXPECT_EQ(FileHelper::GetFileSize((dir / "none").string()), 0);
  EXPECT_EQ(FileHelper::GetFileSize(dir.string()), 0);
}

TEST_F(FileHelperTest, DeleteFileRemovesOnlyRegularFiles) {
  const std::string path = Write("save", "x");
  EXPECT_TRUE(FileHelper::DeleteFile(path));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(log.Contains("]: [Brenvo] 删除文件:" + path));

  // Drops the message of the successful deletion, so that the last check proves the refusals
  // silent.
  log.Clear();
  EXPECT_FALSE(FileHelper::DeleteFile(""));
  EXPECT_FALSE(FileHelper::DeleteFile(path));
  fs::create_directories(dir / "folder");
  EXPECT_FALSE(FileHelper::DeleteFile((dir / "folder").string()));
  EXPECT_TRUE(fs::exists(dir / "folder"));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileHelperTest, PathsWithAnEmbeddedNulAreRefused) {
  // The system would act on "victim" if the text after the NUL were dropped silently.
  const std::string victim = Write("victim", "keep me");
  // The explicit length 5 is needed: built from the literal alone, the string would end at its
  // leading NUL and the path would be just the victim's.
  const std::string tricky = victim + std::string("\0.tmp", 5);
  EXPECT_FALSE(FileHelper::DeleteFile(tricky));
  EXPECT_TRUE(fs::exists(victim));
  EXPECT_EQ(FileHelper::GetFileSize(tricky), 0);
  EXPECT_EQ(FileHelper::MD5Hash(tricky), "");
}

TEST_F(FileHelperTest, OrdinalTexts) {
  struct Case {
    std::int32_t num;
    const char* text;
  };
  const Case cases[] = {{0, "0"},     {1, "1st"},   {2, "2nd"},   {3, "3rd"},
                        {4, "4th"},   {11, "11st"}, {12, "12nd"}, {13, "13rd"},
                        {21, "21st"}, {-1, "-1th"}, {-2, "-2th"}, {100, "100th"}};
  for (const Case& c : cases) EXPECT_EQ(FileHelper::GetOrdinalStr(c.num), c.text);
}

}  // namespace
