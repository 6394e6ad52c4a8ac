#pragma once
// The player's two sound switches on the screen (effects, music), kept in the save's settings:
// before the first frame they show the saved values, the engine's audio follows them, and the
// music starts; a change is applied at once and written to the save.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/toggle.h"

namespace game {

class UISoundToggles : public engine::Component {
 public:
  engine::Ref<engine::Toggle> m_soundTog;  // on: effects heard (and the page's vibration)
  engine::Ref<engine::Toggle> m_musicTog;  // on: the music heard
  std::string m_music = "music";           // the loop started under the level

  // Reads the saved switches (loading the save), applies them, starts the music, listens.
  void Start() override;
  bool WantsUpdates() const override { return false; }

  template <class F>
  static void Describe(F& f) {
    f.Field("m_soundTog", &UISoundToggles::m_soundTog)
        .Field("m_musicTog", &UISoundToggles::m_musicTog)
        .Field("m_music", &UISoundToggles::m_music);
  }

 private:
  // Stores the switches in the save record, hands them to the audio and writes the save.
  static void Apply(bool soundOn, bool musicOn, bool save);
};

}  // namespace game
