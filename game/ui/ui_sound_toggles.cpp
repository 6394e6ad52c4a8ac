/*
 * Ties the two switches to the save's settings and the engine's audio. Start and both listeners go
 * through Apply, so record and audio change together.
 */
#include "game/ui/ui_sound_toggles.h"

#include "engine/audio/audio.h"
#include "game/save/game_saver.h"

namespace game {

void UISoundToggles::Start() {
  GameSaver& saver = GameSaver::Instance();
  saver.Load();
  const ObjSettings saved = saver.Record().settings;
  if (engine::Toggle* sound = m_soundTog.Get()) sound->SetIsOnWithoutNotify(saved.soundOn);
  if (engine::Toggle* music = m_musicTog.Get()) music->SetIsOnWithoutNotify(saved.musicOn);
  // Muting is set before the music starts; nothing is saved, as the values just came from the
  // save.
  Apply(saved.soundOn, saved.musicOn, false);
  if (!m_music.empty()) engine::Audio::Current().PlayMusic(m_music);

  if (engine::Toggle* sound = m_soundTog.Get()) {
    sound->onValueChanged.AddListener([](bool on) {
      // The other switch's value comes from the record, so turning effects off with music on
      // stores {false, true}.
      Apply(on, GameSaver::Instance().Record().settings.musicOn, true);
    });
  }
  if (engine::Toggle* music = m_musicTog.Get()) {
    music->onValueChanged.AddListener([](bool on) {
      Apply(GameSaver::Instance().Record().settings.soundOn, on, true);
    });
  }
}

void UISoundToggles::Apply(bool soundOn, bool musicOn, bool save) {
  GameSaver& saver = GameSaver::Instance();
  saver.Record().settings = {soundOn, musicOn};
  engine::Audio& audio = engine::Audio::Current();
  audio.SetEffectsMuted(!soundOn);
  audio.SetMusicMuted(!musicOn);
  if (save) saver.Save();
}

}  // namespace game
