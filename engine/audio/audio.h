#pragma once
// The game's sounds: effects and music asked for by name, read from the shipped resources
// (Resources/Sounds/NAME.wav) on first use. Every run counts the effects started in each frame
// (`sounds` of the state lines); only a run with an output (the window, the page) plays them.
// Effects and music mute apart; muted effects are neither played nor counted, and muted music
// stops and starts again from its beginning when unmuted.
//
// The output is the process's (UseOutput, before or between runtimes); each runtime's Audio
// hands it the clips it needs. A short vibration (the page's, where the browser has one) goes
// with the effects' switch.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/core/runtime.h"
#include "engine/core/service.h"

namespace engine {

class Audio final : public Service {
 public:
  // Registers the frame-start step that empties the frame's list of effects.
  explicit Audio(Runtime& runtime);
  ~Audio() override;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // The audio of the current runtime (created on first use).
  static Audio& Current();
  // Sets the process's output (null: play nothing). Main thread, not while a clip plays from
  // an Audio call in progress.
  static void UseOutput(std::shared_ptr<AudioOutput> output);
  // Sets the process's vibrator: called with a duration in milliseconds (null: none).
  static void UseVibrator(std::function<void(int)> vibrate);

  // Starts the effect `name` unless effects are muted; an unknown name logs one error and is
  // not counted. O(log clips), plus reading the file the first time.
  void PlayEffect(const std::string& name);
  // Loops `name` as the music (kept while muted, heard once unmuted). Same costs.
  void PlayMusic(const std::string& name);
  // A short vibration of `ms` milliseconds unless effects are muted. O(1).
  void Vibrate(int ms);

  bool EffectsMuted() const { return effectsMuted_; }
  bool MusicMuted() const { return musicMuted_; }
  // Mutes or unmutes; unmuting the music starts it again. O(1).
  void SetEffectsMuted(bool muted) { effectsMuted_ = muted; }
  void SetMusicMuted(bool muted);

  // The effects started in the current frame, in order (emptied as each frame starts). O(1).
  const std::vector<std::string>& SoundsThisFrame() const { return thisFrame_; }
  // The music asked for (empty: none). O(1).
  const std::string& Music() const { return music_; }

  // Gains of the mix: effects stand out over the quiet music.
  static constexpr float kEffectGain = 0.8f;
  static constexpr float kMusicGain = 0.25f;

 private:
  // True when the clip is good (read now if needed, handed to the output if it lacks it).
  bool Ready(const std::string& name);

  Runtime& runtime_;
  Runtime::SystemId frameStart_;
  std::vector<std::string> thisFrame_;
  std::map<std::string, std::optional<SoundClip>> clips_;  // read so far; empty: a bad file
  std::string music_;
  bool effectsMuted_ = false;
  bool musicMuted_ = false;
};

}  // namespace engine
