#pragma once
// The player's settings kept in the save: the sound effects' and the music's switches. A save
// of a build without them reads as both on.
#include <nlohmann/json.hpp>

#include "engine/assets/save_json.h"

namespace game {

struct ObjSettings {
  bool soundOn = true;  // effects and the page's vibration
  bool musicOn = true;
};

// Save fields, in file order: soundOn, musicOn.
void WriteSaveFields(nlohmann::ordered_json& out, const ObjSettings& settings);
void ReadSaveFields(engine::SaveJsonReader& in, ObjSettings& settings);

}  // namespace game
