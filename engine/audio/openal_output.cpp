#include "engine/audio/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <map>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

// Enough for a pick-up, a put-down, a box and a few coins at once.
constexpr std::size_t kEffectVoices = 8;

class OpenAlOutput final : public AudioOutput {
 public:
  OpenAlOutput(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    alGenSources(static_cast<ALsizei>(voices_.size()), voices_.data());
    alGenSources(1, &music_);
    alSourcei(music_, AL_LOOPING, AL_TRUE);
    for (ALuint v : voices_) alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(music_, AL_SOURCE_RELATIVE, AL_TRUE);
  }
  ~OpenAlOutput() override {
    alSourceStop(music_);
    alDeleteSources(1, &music_);
    alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
    for (auto& [name, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }
  OpenAlOutput(const OpenAlOutput&) = delete;
  OpenAlOutput& operator=(const OpenAlOutput&) = delete;

  bool HasClip(const std::string& name) const override { return buffers_.count(name) != 0; }

  void AddClip(const std::string& name, const SoundClip& clip) override {
    if (HasClip(name)) return;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(std::int16_t)),
                 clip.sampleRate);
    buffers_[name] = buffer;
  }

  void PlayEffect(const std::string& name, float gain) override {
    auto it = buffers_.find(name);
    if (it == buffers_.end()) return;
    const ALuint voice = FreeVoice();
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(it->second));
    alSourcef(voice, AL_GAIN, gain);
    alSourcePlay(voice);
  }

  void PlayMusic(const std::string& name, float gain) override {
    auto it = buffers_.find(name);
    if (it == buffers_.end()) return;
    alSourceStop(music_);
    alSourcei(music_, AL_BUFFER, static_cast<ALint>(it->second));
    alSourcef(music_, AL_GAIN, gain);
    alSourcePlay(music_);
  }

  void StopMusic() override { alSourceStop(music_); }

 private:
  // A voice that is not playing, else the next one in turn.
  ALuint FreeVoice() {
    for (ALuint v : voices_) {
      ALint state = AL_STOPPED;
      alGetSourcei(v, AL_SOURCE_STATE, &state);
      if (state != AL_PLAYING) return v;
    }
    next_ = (next_ + 1) % voices_.size();
    return voices_[next_];
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::array<ALuint, kEffectVoices> voices_{};
  ALuint music_ = 0;
  std::size_t next_ = 0;
  std::map<std::string, ALuint> buffers_;
};

// Opens the default device. On the desktop OpenAL Soft and the sound libraries under it print
// every backend they fail to open on standard error; the game's standard error is its own (one
// line a failure), so the probe runs with it pointed at /dev/null.
ALCdevice* OpenDefaultDevice() {
#ifdef __EMSCRIPTEN__
  return alcOpenDevice(nullptr);
#else
  const int saved = dup(STDERR_FILENO);
  const int null = open("/dev/null", O_WRONLY);
  if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  ALCdevice* device = alcOpenDevice(nullptr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  if (null >= 0) close(null);
  return device;
#endif
}

}  // namespace

Result<std::unique_ptr<AudioOutput>> OpenOpenAlOutput() {
  ALCdevice* device = OpenDefaultDevice();
  if (!device) return Fail("no sound device (OpenAL could not open the default one)");
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return Fail("no sound context (OpenAL refused one)");
  }
  return std::unique_ptr<AudioOutput>(std::make_unique<OpenAlOutput>(device, context));
}

}  // namespace engine
