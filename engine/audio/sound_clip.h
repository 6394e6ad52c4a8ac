#pragma once
// A sound as the game ships it: a small RIFF/WAVE file of 16-bit PCM, mono, read whole into
// memory. Only that one shape is taken; anything else is refused with one line naming the file
// and the place.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/result.h"

namespace engine {

struct SoundClip {
  int sampleRate = 0;                  // samples a second
  std::vector<std::int16_t> samples;  // mono
  // Length in seconds. O(1).
  double Seconds() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
  }
};

// Parses WAVE bytes, or fails with one line naming the file and the place; `fileName` only
// names the source in the error line. O(bytes).
Result<SoundClip> ParseWav(const std::string& bytes, const std::string& fileName);
// Reads and parses a WAVE file. O(file size).
Result<SoundClip> LoadWavFile(const std::string& path);

}  // namespace engine
