#pragma once
// A sound as the game ships it: a small RIFF/WAVE file of 16-bit PCM, mono, read whole into
// memory. Only that one shape is taken; anything else is refused with one line naming the file
// and the place.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SoundClip {
  int sampleRate = 0;                  // samples a second
  std::vector<std::int16_t> samples;  // mono
  // Length in seconds. O(1).
  double Seconds() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
  }
};

struct SoundClipResult {
  std::optional<SoundClip> clip;
  std::string error;  // one line naming the file and the place; empty on success
  explicit operator bool() const { return clip.has_value(); }
};

// Parses WAVE bytes; `fileName` only names the source in the error line. O(bytes).
SoundClipResult ParseWav(const std::string& bytes, const std::string& fileName);
// Reads and parses a WAVE file. O(file size).
SoundClipResult LoadWavFile(const std::string& path);

}  // namespace engine
