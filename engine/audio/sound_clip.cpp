/*
 * Turns the bytes of a RIFF/WAVE file into mono 16-bit samples. ParseWav checks the 12-byte
 * header, then walks the chunks in file order: ReadFormat checks a fmt chunk and sets the clip's
 * sample rate, and the first data chunk after it fills the samples and ends the parse. Chunks with
 * other ids are stepped over by their size. LoadWavFile reads the whole file first and passes its
 * path on as the name for error lines.
 */
#include "engine/audio/sound_clip.h"

#include "engine/system/files.h"

namespace engine {
namespace {

// Little-endian. The caller makes sure four bytes exist at `at`; the unsigned char casts keep
// bytes from 0x80 up from sign-extending into the higher ones.
std::uint32_t U32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t U16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

Failure Refuse(const std::string& file, const std::string& why) {
  return Fail(file + ": " + why);
}

// Reads the "fmt " chunk's fields into `clip`; an empty string when they are the one shape taken.
std::string ReadFormat(const std::string& b, std::size_t at, std::uint32_t size, SoundClip& clip) {
  // The last field read below, `bits`, ends at byte 16 of the chunk.
  if (size < 16) return "the fmt chunk is shorter than 16 bytes";
  const std::uint16_t format = U16(b, at), channels = U16(b, at + 2), bits = U16(b, at + 14);
  const std::uint32_t rate = U32(b, at + 4);
  if (format != 1) return "format " + std::to_string(format) + ", expected 1 (PCM)";
  if (channels != 1) return std::to_string(channels) + " channels, expected 1 (mono)";
  if (bits != 16) return std::to_string(bits) + " bits a sample, expected 16";
  if (rate < 8000 || rate > 96000)
    return "sample rate " + std::to_string(rate) + ", expected 8000 to 96000";
  clip.sampleRate = static_cast<int>(rate);
  return "";
}

}  // namespace

Result<SoundClip> ParseWav(const std::string& b, const std::string& file) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    return Refuse(file, "byte 0: not a RIFF/WAVE file");
  SoundClip clip;
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const std::uint32_t size = U32(b, at + 4);
    const std::size_t body = at + 8;
    // The loop condition keeps `body` within the file, so the subtraction cannot wrap, whereas
    // `body + size` could where size_t has 32 bits.
    if (size > b.size() - body)
      return Refuse(file, "byte " + std::to_string(at) + ": chunk \"" + id + "\" runs past the end");
    if (id == "fmt ") {
      if (std::string why = ReadFormat(b, body, size, clip); !why.empty())
        return Refuse(file, "byte " + std::to_string(at) + ": " + why);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return Refuse(file, "byte " + std::to_string(at) + ": data before fmt");
      // An odd last byte is dropped: 5 bytes give 2 samples.
      clip.samples.resize(size / 2);
      for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = static_cast<std::int16_t>(U16(b, body + 2 * i));
      return clip;
    }
    // A 5-byte chunk at 12 has its body at 20 and the next chunk at 26.
    at = body + size + (size & 1u);  // chunks are padded to even sizes
  }
  return Refuse(file, haveFormat ? "no data chunk" : "no fmt chunk");
}

Result<SoundClip> LoadWavFile(const std::string& path) {
  Result<std::string> bytes = Files::Read(path);
  if (!bytes) return Refuse(path, "cannot be read");
  return ParseWav(*bytes, path);
}

}  // namespace engine
