#pragma once
// Where the game's sounds go: a device that plays clips. The desktop window and the page open
// one on OpenAL (openal_output.h); headless runs and tests have none, so they play nothing while
// the game's requests are still counted (engine/audio/audio.h).
#include <string>

#include "engine/audio/sound_clip.h"

namespace engine {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // True once the clip `name` was handed over. O(log clips).
  virtual bool HasClip(const std::string& name) const = 0;
  // Hands a clip over under `name` (the device keeps its own copy). O(samples).
  virtual void AddClip(const std::string& name, const SoundClip& clip) = 0;
  // Starts the clip once, over whatever plays; the oldest effect gives way when all voices are
  // busy. O(voices).
  virtual void PlayEffect(const std::string& name, float gain) = 0;
  // Loops the clip as the music, replacing the music playing. O(1).
  virtual void PlayMusic(const std::string& name, float gain) = 0;
  // Stops the music. O(1).
  virtual void StopMusic() = 0;
};

}  // namespace engine
