/*
 * Keeps track of the sounds a run asks for and passes them on to an output when one is set.
 * PlayEffect and PlayMusic first go through Ready, which reads a clip once and hands it to an
 * output that lacks it. Output and vibrator are shared by the whole process; clips, mute flags and
 * the current music belong to each Audio.
 */
#include "engine/audio/audio.h"

#include "engine/assets/resources.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Input-phase order: before the pointer (0) and everything that may start a sound.
constexpr int kFrameStartOrder = -1000;

// Never destroyed: a runtime's Audio may end after the other statics at exit.
std::shared_ptr<AudioOutput>& Output() {
  static auto* output = new std::shared_ptr<AudioOutput>();
  return *output;
}
std::function<void(int)>& Vibrator() {
  static auto* vibrate = new std::function<void(int)>();
  return *vibrate;
}

}  // namespace

Audio::Audio(Runtime& runtime)
    : runtime_(runtime),
      frameStart_(runtime.AddSystem(FramePhase::Input, kFrameStartOrder,
                                    [this] { thisFrame_.clear(); })) {}

Audio::~Audio() {
  // The registered step captures `this`, so it must not outlive the object.
  runtime_.RemoveSystem(frameStart_);
  if (!music_.empty() && Output()) Output()->StopMusic();
}

Audio& Audio::Current() {
  return Runtime::Instance().GetService<Audio>();
}

void Audio::UseOutput(std::shared_ptr<AudioOutput> output) {
  Output() = std::move(output);
}

void Audio::UseVibrator(std::function<void(int)> vibrate) {
  Vibrator() = std::move(vibrate);
}

// A failed read is stored as an empty entry, so a bad file is tried and logged only once.
bool Audio::Ready(const std::string& name) {
  auto known = clips_.find(name);
  if (known == clips_.end()) {
    Result<SoundClip> clip = LoadWavFile((Resources::Root() / "Sounds" / (name + ".wav")).string());
    if (!clip) Debug::LogError("sound \"" + name + "\": " + clip.error());
    known = clips_.emplace(name, clip ? std::make_optional(std::move(clip).value()) : std::nullopt)
                .first;
  }
  if (!known->second) return false;
  // An output set after the clip was read (or a new one) gets it now.
  if (Output() && !Output()->HasClip(name)) Output()->AddClip(name, *known->second);
  return true;
}

void Audio::PlayEffect(const std::string& name) {
  if (effectsMuted_ || !Ready(name)) return;
  // Recorded with or without an output, so silent runs list the same effects.
  thisFrame_.push_back(name);
  if (Output()) Output()->PlayEffect(name, kEffectGain);
}

void Audio::PlayMusic(const std::string& name) {
  if (!Ready(name)) return;
  // Set even while muted, so that SetMusicMuted knows what to start later. A bad name leaves the
  // earlier music in place.
  music_ = name;
  if (!musicMuted_ && Output()) Output()->PlayMusic(name, kMusicGain);
}

void Audio::SetMusicMuted(bool muted) {
  // Without this, unmuting twice would start the music over.
  if (muted == musicMuted_) return;
  musicMuted_ = muted;
  if (!Output() || music_.empty()) return;
  if (muted) {
    Output()->StopMusic();
  } else {
    Output()->PlayMusic(music_, kMusicGain);
  }
}

void Audio::Vibrate(int ms) {
  if (!effectsMuted_ && Vibrator()) Vibrator()(ms);
}

}  // namespace engine
