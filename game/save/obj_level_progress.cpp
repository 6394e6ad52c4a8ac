/*
 * Looks up entries in a level's progress record and converts the record to and from save JSON. For
 * writing, each list goes through ListJson, which converts its entries one by one; for reading,
 * the lists are handed to the reader's ReadList. The write and read functions of a type have to
 * use the same keys, or a saved value is not found again.
 */
#include "game/save/obj_level_progress.h"

#include <algorithm>

namespace game {
namespace {

template <class List>
nlohmann::ordered_json ListJson(const List& list) {
  // Starting from an explicit array makes an empty list save as [], where a default-constructed
  // JSON value would be null.
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const auto& entry : list) out.push_back(engine::ToSaveJson(entry));
  return out;
}

template <class List, class Match>
const typename List::value_type* FindIn(const List& list, Match match) {
  auto it = std::find_if(list.begin(), list.end(), match);
  // Points into the list's own storage, so adding or removing entries can leave the pointer
  // dangling. With duplicates the first match wins.
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

// Assigning a default record resets every field, uncollected awayGold included, and puts savedAt
// back to "0".
void ObjLevelProgress::StartFresh(std::int32_t id) {
  *this = ObjLevelProgress{};
  levelID = id;
}

const ObjUnlockProgress* ObjLevelProgress::FindUnlockArea(const std::string& path) const {
  return FindIn(unlockAreas, [&](const ObjUnlockProgress& e) { return e.path == path; });
}

const ObjMachineProgress* ObjLevelProgress::FindMachine(const std::string& path) const {
  return FindIn(machines, [&](const ObjMachineProgress& e) { return e.path == path; });
}

// Both names must match, so two stations can each have a "speed" track without being confused.
const ObjTrackProgress* ObjLevelProgress::FindTrack(const std::string& station,
                                                    const std::string& track) const {
  return FindIn(
      tracks, [&](const ObjTrackProgress& e) { return e.station == station && e.track == track; });
}

void WriteSaveFields(nlohmann::ordered_json& out, const ObjLevelProgress& progress) {
  // ordered_json keeps insertion order, so the order of these statements is the order in the file.
  out["levelID"] = progress.levelID;
  out["unlockAreas"] = ListJson(progress.unlockAreas);
  out["machines"] = ListJson(progress.machines);
  out["tracks"] = ListJson(progress.tracks);
  out["workerGold"] = progress.workerGold;
  out["workerMillis"] = progress.workerMillis;
  out["savedAt"] = progress.savedAt;
  out["awaySeconds"] = progress.awaySeconds;
  out["awayGold"] = progress.awayGold;
}

void ReadSaveFields(engine::SaveJsonReader& in, ObjLevelProgress& progress) {
  in.Read("levelID", progress.levelID);
  in.ReadList("unlockAreas", progress.unlockAreas);
  in.ReadList("machines", progress.machines);
  in.ReadList("tracks", progress.tracks);
  // Written since the factory earns while the game is closed.
  if (!in.Has("savedAt")) return;
  // Reached only when savedAt is present, which stands for all five fields. Otherwise they keep
  // what `progress` held before the call.
  in.Read("workerGold", progress.workerGold);
  in.Read("workerMillis", progress.workerMillis);
  in.Read("savedAt", progress.savedAt);
  in.Read("awaySeconds", progress.awaySeconds);
  in.Read("awayGold", progress.awayGold);
}

void WriteSaveFields(nlohmann::ordered_json& out, const ObjUnlockProgress& area) {
  out["path"] = area.path;
  out["rest"] = area.rest;
  // Stored separately rather than derived from rest, so rest 0 with done still false survives a
  // save.
  out["done"] = area.done;
}

void ReadSaveFields(engine::SaveJsonReader& in, ObjUnlockProgress& area) {
  in.Read("path", area.path);
  in.Read("rest", area.rest);
  in.Read("done", area.done);
}

void WriteSaveFields(nlohmann::ordered_json& out, const ObjMachineProgress& machine) {
  out["path"] = machine.path;
  out["level"] = machine.level;
  out["rest"] = machine.rest;
}

void ReadSaveFields(engine::SaveJsonReader& in, ObjMachineProgress& machine) {
  in.Read("path", machine.path);
  in.Read("level", machine.level);
  in.Read("rest", machine.rest);
}

void WriteSaveFields(nlohmann::ordered_json& out, const ObjTrackProgress& track) {
  out["station"] = track.station;
  out["track"] = track.track;
  out["level"] = track.level;
}

// Station and track together are the key FindTrack compares, so both must come back as written for
// the level to be found.
void ReadSaveFields(engine::SaveJsonReader& in, ObjTrackProgress& track) {
  in.Read("station", track.station);
  in.Read("track", track.track);
  in.Read("level", track.level);
}

}  // namespace game
