/*
 * Turns the purchases in the loaded scenes into record entries and applies such entries to the
 * scene again. Capturing empties the three lists and refills them from unlock areas, machines and
 * stations. Restoring goes through the same objects, builds each one's scene path and looks up the
 * entry saved under it; an object without an entry keeps its fresh state. Unlock areas come first,
 * since their prizes hold further areas and machines, and RestorePurchases follows in a later
 * frame.
 */
#include "game/flow/level_progress.h"

#include <vector>

#include "engine/core/find.h"
#include "engine/core/transform.h"
#include "game/flow/rise_in.h"
#include "game/gameplay/economy/producer_upgrade_area.h"
#include "game/gameplay/economy/unlock_area.h"
#include "game/gameplay/economy/upgrade_station.h"
#include "game/gameplay/production/producer.h"

namespace game {
namespace {

// What an upgrade area holds when it has not been armed yet (its machine still hidden): the
// next restore asks the machine's price afresh.
constexpr std::int32_t kRestNotArmed = -1;

// Linear search for the area that serves this machine; null when there is none, which both callers
// accept.
ProducerUpgradeArea* UpgradeAreaOf(const Producer* machine,
                                   const std::vector<ProducerUpgradeArea*>& areas) {
  for (ProducerUpgradeArea* area : areas)
    if (area->GetProducer() == machine) return area;
  return nullptr;
}

void CaptureUnlockAreas(ObjLevelProgress& out) {
  for (const UnlockArea* area : engine::FindObjectsOfType<UnlockArea>(true)) {
    // An area that is still locked and inactive has no state worth saving. One already unlocked is
    // recorded even when its object is switched off, or its prize would be lost on the next
    // restore.
    if (!area->IsUnlocked() && !area->gameObject()->activeInHierarchy()) continue;
    const bool done = area->IsUnlocked();
    out.unlockAreas.push_back(
        {ScenePath(*area->gameObject()), done ? 0 : area->RestGoldForUnlock(), done});
  }
}

void CaptureMachines(ObjLevelProgress& out) {
  const auto areas = engine::FindObjectsOfType<ProducerUpgradeArea>(true);
  for (const Producer* machine : engine::FindObjectsOfType<Producer>(true)) {
    const ProducerUpgradeArea* area = UpgradeAreaOf(machine, areas);
    // The remaining price is read only from an active area. For a hidden or missing one the marker
    // -1 is stored, so that it can't be mistaken for 0, a price fully paid.
    const bool armed = area && area->gameObject()->activeInHierarchy();
    out.machines.push_back({ScenePath(*machine->gameObject()), machine->NowLevel(),
                            armed ? area->RestGoldForUnlock() : kRestNotArmed});
  }
}

void CaptureTracks(ObjLevelProgress& out) {
  for (const UpgradeStation* station : engine::FindObjectsOfType<UpgradeStation>()) {
    const std::string path = ScenePath(*station->gameObject());
    for (int track = 0; track < station->TrackCount(); ++track)
      out.tracks.push_back({path, station->TrackName(track), station->TrackLevel(track)});
  }
}

// One pass over the awake areas; true when a prize switched on (it may hold more areas).
bool RestoreAwakeUnlockAreas(const ObjLevelProgress& progress) {
  bool opened = false;
  for (UnlockArea* area : engine::FindObjectsOfType<UnlockArea>(true)) {
    // Passing over areas that are already unlocked is what lets the loop in RestoreUnlockAreas
    // end: a finished area counts as opened in one pass and is skipped in the next.
    if (area->IsUnlocked() || !area->gameObject()->activeInHierarchy()) continue;
    const ObjUnlockProgress* saved = progress.FindUnlockArea(ScenePath(*area->gameObject()));
    if (!saved) continue;
    area->RestoreProgress(saved->rest, saved->done);
    // A partly paid area gets its remaining price back but opens nothing, so it calls for no
    // further pass.
    if (!saved->done) continue;
    opened = true;
    // What the area opened rose into place in the run that paid for it.
    if (engine::GameObject* prize = area->forUnlockObj.Get())
      for (RiseIn* model : prize->GetComponentsInChildren<RiseIn>()) model->SettleInPlace();
  }
  return opened;
}

void RestoreMachines(const ObjLevelProgress& progress) {
  const auto areas = engine::FindObjectsOfType<ProducerUpgradeArea>(true);
  for (Producer* machine : engine::FindObjectsOfType<Producer>()) {
    const ObjMachineProgress* saved = progress.FindMachine(ScenePath(*machine->gameObject()));
    if (!saved) continue;
    ProducerUpgradeArea* area = UpgradeAreaOf(machine, areas);
    // With an active upgrade area, level and remaining price go back together through the area.
    // Otherwise the machine is raised directly by the loop below.
    if (area && area->gameObject()->activeInHierarchy()) {
      area->RestoreProgress(saved->level, saved->rest);
      continue;
    }
    // One level a step: a machine at level 2 with 5 saved is upgraded three times. The full-level
    // test ends the loop when the saved level is higher than the machine can now reach.
    while (machine->NowLevel() < saved->level && !machine->IsFullLevel())
      machine->UpgradeProducer();
  }
}

void RestoreTracks(const ObjLevelProgress& progress) {
  for (UpgradeStation* station : engine::FindObjectsOfType<UpgradeStation>()) {
    const std::string path = ScenePath(*station->gameObject());
    // Tracks are matched by station path and track name, not by index, so reordering a station's
    // tracks keeps their levels.
    for (int track = 0; track < station->TrackCount(); ++track)
      if (const ObjTrackProgress* saved = progress.FindTrack(path, station->TrackName(track)))
        station->RestoreTrack(track, saved->level);
  }
}

}  // namespace

std::string ScenePath(const engine::GameObject& object) {
  std::string path = object.name();
  // Walks up the parents and puts each name in front. Siblings of the same name get the same path,
  // so saved objects need distinct names under one parent.
  for (const engine::GameObject* up = object.parent(); up; up = up->parent())
    path = up->name() + "/" + path;
  return path;
}

void CaptureLevelProgress(ObjLevelProgress& out) {
  // The capture helpers append, so old entries must go first or each save would duplicate them.
  out.unlockAreas.clear();
  out.machines.clear();
  out.tracks.clear();
  CaptureUnlockAreas(out);
  CaptureMachines(out);
  CaptureTracks(out);
}

void RestoreUnlockAreas(const ObjLevelProgress& progress) {
  // A prize switched on wakes the areas inside it, which the next pass then restores.
  while (RestoreAwakeUnlockAreas(progress)) {
  }
}

void RestorePurchases(const ObjLevelProgress& progress) {
  RestoreMachines(progress);
  RestoreTracks(progress);
}

}  // namespace game
