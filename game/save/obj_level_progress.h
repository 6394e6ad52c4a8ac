#pragma once
// What has been bought in the level being played: unlock areas (done, or how much of a drain
// was paid), machine levels and what their upgrade areas hold, and the upgrade stations' track
// levels (hired workers among them). Kept in the save so that starting the game again puts the
// level back as it was; a record of another level (or none, in a save of an older build) means
// the level starts fresh. Objects are named by their path in the level scene.
//
// It also keeps what the level's hired workers earn (a running rate: the gold of the goods
// they delivered to trucks over the last minutes of play), the time of the last save, and the
// gold earned while the game was closed that the player has not collected yet.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/save_json.h"

namespace game {

// An unlock area: what is left to pay, and whether it has switched its prize on.
struct ObjUnlockProgress {
  std::string path;
  std::int32_t rest = 0;
  bool done = false;
};

// A machine's level, and what is left to pay at its upgrade area for the next one.
struct ObjMachineProgress {
  std::string path;
  std::int32_t level = 0;
  std::int32_t rest = 0;
};

// One track of an upgrade station ("speed", "capacity", "hire") and its level.
struct ObjTrackProgress {
  std::string station;
  std::string track;
  std::int32_t level = 0;
};

class ObjLevelProgress {
 public:
  // The level the entries belong to; 0 when none.
  std::int32_t levelID = 0;
  std::vector<ObjUnlockProgress> unlockAreas;
  std::vector<ObjMachineProgress> machines;
  std::vector<ObjTrackProgress> tracks;
  // The workers' running rate: `workerGold` gold over `workerMillis` milliseconds of play.
  std::int32_t workerGold = 0;
  std::int32_t workerMillis = 0;
  // Unix time in milliseconds (decimal text) of the last save; "0" before the first.
  std::string savedAt = "0";
  // Time away counted and the gold it earned, waiting to be collected.
  std::int32_t awaySeconds = 0;
  std::int32_t awayGold = 0;

  // Empties the record and gives it to level `id`. O(entries).
  void StartFresh(std::int32_t id);
  // The entry of `path`, or null. O(entries).
  const ObjUnlockProgress* FindUnlockArea(const std::string& path) const;
  const ObjMachineProgress* FindMachine(const std::string& path) const;
  const ObjTrackProgress* FindTrack(const std::string& station, const std::string& track) const;
};

// Save fields, in file order: levelID, unlockAreas, machines, tracks, workerGold,
// workerMillis, savedAt, awaySeconds, awayGold (the last five may be absent: they read as 0).
void WriteSaveFields(nlohmann::ordered_json& out, const ObjLevelProgress& progress);
void ReadSaveFields(engine::SaveJsonReader& in, ObjLevelProgress& progress);
void WriteSaveFields(nlohmann::ordered_json& out, const ObjUnlockProgress& area);
void ReadSaveFields(engine::SaveJsonReader& in, ObjUnlockProgress& area);
void WriteSaveFields(nlohmann::ordered_json& out, const ObjMachineProgress& machine);
void ReadSaveFields(engine::SaveJsonReader& in, ObjMachineProgress& machine);
void WriteSaveFields(nlohmann::ordered_json& out, const ObjTrackProgress& track);
void ReadSaveFields(engine::SaveJsonReader& in, ObjTrackProgress& track);

}  // namespace game
