/*
 * Moves the two sound switches to and from the save JSON; both functions must use the same key
 * names.
 */
#include "game/save/obj_settings.h"

namespace game {

void WriteSaveFields(nlohmann::ordered_json& out, const ObjSettings& settings) {
  out["soundOn"] = settings.soundOn;
  out["musicOn"] = settings.musicOn;
}

void ReadSaveFields(engine::SaveJsonReader& in, ObjSettings& settings) {
  in.Read("soundOn", settings.soundOn);
  in.Read("musicOn", settings.musicOn);
}

}  // namespace game
