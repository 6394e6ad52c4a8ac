#include "game/gameplay/game_sounds.h"

#include "engine/audio/audio.h"

namespace game::sounds {
namespace {
// Long enough to feel on a phone, short enough not to buzz through a run of bundles.
constexpr int kPulseMilliseconds = 30;
}  // namespace

void Play(const char* name) {
  engine::Audio::Current().PlayEffect(name);
}

void PlayWithPulse(const char* name) {
  engine::Audio& audio = engine::Audio::Current();
  audio.PlayEffect(name);
  audio.Vibrate(kPulseMilliseconds);
}

}  // namespace game::sounds
