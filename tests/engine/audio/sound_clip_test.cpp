// Reading the shipped sound files: the one shape taken (16-bit mono PCM) and one clear line for
// every other file.
#include "engine/audio/sound_clip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

// WAVE numbers are stored low byte first, whatever the machine's own order: 22050 is 0x5622 and
// becomes 22 56 00 00.
void Put32(std::string& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& b, std::uint16_t v) {
  b.push_back(static_cast<char>(v & 0xFF));
  b.push_back(static_cast<char>(v >> 8));
}

// The defaults are the shape the reader accepts, so a test names just the field it wants wrong.
struct Shape {
  std::uint16_t format = 1, channels = 1, bits = 16;
  std::uint32_t rate = 22050;
};

// A WAVE file of `samples` in `shape`, with an extra chunk before fmt as some writers add.
std::string Wave(const Shape& shape, const std::vector<std::int16_t>& samples) {
  std::string body = "WAVE";
  body += "LIST";
  // The size leaves out the padding byte, so a reader has to skip 4 bytes here although 3 are
  // stated.
  Put32(body, 3);
  body += "abc";
  body.push_back('\0');  // odd chunks are padded
  body += "fmt ";
  Put32(body, 16);
  Put16(body, shape.format);
  Put16(body, shape.channels);
  Put32(body, shape.rate);
  // Bytes per second, then bytes per sample frame, both for 16-bit mono. They keep those values
  // when a test changes the channels or the bits.
  Put32(body, shape.rate * 2);
  Put16(body, 2);
  Put16(body, shape.bits);
  body += "data";
  Put32(body, static_cast<std::uint32_t>(samples.size() * 2));
  for (std::int16_t s : samples) Put16(body, static_cast<std::uint16_t>(s));
  std::string file = "RIFF";
  // The RIFF size counts everything after itself, "WAVE" included, which is why the body is built
  // first.
  Put32(file, static_cast<std::uint32_t>(body.size()));
  return file + body;
}

TEST(SoundClipTest, ReadsMonoSixteenBitPcmPastOtherChunks) {
  const auto result = engine::ParseWav(Wave({}, {0, 1000, -32768, 32767}), "a.wav");
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(result->sampleRate, 22050);
  // The values include both ends of the 16-bit range, so a slip in sign or byte order would show.
  EXPECT_EQ(result->samples, (std::vector<std::int16_t>{0, 1000, -32768, 32767}));
  EXPECT_NEAR(result->Seconds(), 4.0 / 22050.0, 1e-12);
}

// The places follow from Wave's layout: the RIFF header takes 12 bytes and the LIST chunk 8 + 4,
// so fmt starts at byte 24; its 8 + 16 bytes put data at 48. The good file is 60 bytes long.
// Cutting 3 leaves one of the four sample bytes, and keeping 24 ends the file just before fmt.
TEST(SoundClipTest, RefusesOtherFilesWithOneLineNamingTheFileAndThePlace) {
  struct Case {
    std::string bytes, error;
  };
  const std::string good = Wave({}, {1, 2});
  for (const Case& c : {
           Case{"not a wave at all", "s.wav: byte 0: not a RIFF/WAVE file"},
           Case{Wave({.format = 3}, {1}), "s.wav: byte 24: format 3, expected 1 (PCM)"},
           Case{Wave({.channels = 2}, {1}), "s.wav: byte 24: 2 channels, expected 1 (mono)"},
           Case{Wave({.bits = 8}, {1}), "s.wav: byte 24: 8 bits a sample, expected 16"},
           Case{Wave({.rate = 1000}, {1}),
                "s.wav: byte 24: sample rate 1000, expected 8000 to 96000"},
           Case{good.substr(0, good.size() - 3),
                "s.wav: byte 48: chunk \"data\" runs past the end"},
           Case{good.substr(0, 24), "s.wav: no fmt chunk"},
       }) {
    SCOPED_TRACE(c.error);
    const auto result = engine::ParseWav(c.bytes, "s.wav");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error(), c.error);
  }
  EXPECT_EQ(engine::LoadWavFile("/no/such/file.wav").error(), "/no/such/file.wav: cannot be read");
}

TEST(SoundClipTest, EveryShippedSoundReads) {
  const std::filesystem::path folder =
      std::filesystem::path(IF_SOURCE_DIR) / "assets/Resources/Sounds";
  for (const std::string name : {"pick_up", "put_down", "box_made", "cash", "coins_land", "unlock",
                                 "hire", "upgrade", "win", "music"}) {
    const auto result = engine::LoadWavFile((folder / name).replace_extension(".wav").string());
    ASSERT_TRUE(result) << result.error();
    // The bounds catch a file that is nearly empty or far too long: at 22050 samples a second,
    // 0.03 seconds is about 660 samples. Music alone may run up to 10 seconds.
    EXPECT_GT(result->Seconds(), 0.03) << name;
    EXPECT_LT(result->Seconds(), name == "music" ? 10.0 : 1.5) << name;
  }
}

}  // namespace
