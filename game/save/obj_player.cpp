/*
 * Prepares the player tree for a run and maps it to and from the save JSON, passing the nested
 * parts to the engine's save helpers.
 */
#include "game/save/obj_player.h"

#include "game/framework/time_helper.h"

namespace game {

void ObjPlayer::Init() {
  // Replaces the stamp read from the save, so the loaded value is gone once Init has run.
  saveTimeStamp = BV::TimeHelper::GetTimeStamp();
  levels.Init();
  bag.Init();
}

void WriteSaveFields(nlohmann::ordered_json& out, const ObjPlayer& player) {
  out["name"] = player.name;
  out["saveTimeStamp"] = player.saveTimeStamp;
  out["bag"] = engine::ToSaveJson(player.bag);
  out["levels"] = engine::ToSaveJson(player.levels);
  out["levelProgress"] = engine::ToSaveJson(player.levelProgress);
  out["settings"] = engine::ToSaveJson(player.settings);
}

void ReadSaveFields(engine::SaveJsonReader& in, ObjPlayer& player) {
  in.Read("name", player.name);
  in.Read("saveTimeStamp", player.saveTimeStamp);
  in.ReadObject("bag", player.bag);
  in.ReadObject("levels", player.levels);
  // Without the key the member is left untouched, so a newly built player keeps its defaults.
  if (in.Has("levelProgress")) in.ReadObject("levelProgress", player.levelProgress);
  if (in.Has("settings")) in.ReadObject("settings", player.settings);
}

}  // namespace game
