#pragma once
// The root of the player's progress: the tree the save files hold.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/save_json.h"
#include "game/save/obj_bag.h"
#include "game/save/obj_base.h"
#include "game/save/obj_level_progress.h"
#include "game/save/obj_levels.h"
#include "game/save/obj_settings.h"

namespace game {

class ObjPlayer : public ObjBase {
 public:
  std::string name = "Player";
  // Unix time in milliseconds (decimal text) of the last Init, i.e. of the start of a run.
  std::string saveTimeStamp = "0";
  ObjBag bag;
  ObjLevels levels;
  // What has been bought in the current level (absent from saves of older builds).
  ObjLevelProgress levelProgress;
  ObjSettings settings;

  // Stamps the time, then brings levels and bag in line with the design tables (new table
  // entries appear, existing ones keep their values). Called once per run after loading.
  void Init();
};

// Save fields, in file order: name, saveTimeStamp, bag, levels, levelProgress, settings; a file
// without levelProgress reads as a level to start fresh, one without settings as both sounds on.
void WriteSaveFields(nlohmann::ordered_json& out, const ObjPlayer& player);
void ReadSaveFields(engine::SaveJsonReader& in, ObjPlayer& player);

}  // namespace game
