#pragma once
// Copies what has been bought in the level scene now loaded into a save record, and puts it
// back from one: unlock areas, machine levels with their upgrade areas, and the upgrade
// stations' tracks (hired workers among them). Objects are found by type and matched by their
// path in the scene ("Factory/Truck1"), so a record of a changed scene restores what still
// matches and starts the rest fresh.
#include <string>

#include "engine/core/game_object.h"
#include "game/save/obj_level_progress.h"

namespace game {

// The object's path from its scene root, names joined by "/". O(depth).
std::string ScenePath(const engine::GameObject& object);

// Replaces the entries of `out` with the purchases of the loaded scenes; keeps its level ID.
// Areas that never woke (inside a prize still hidden) are left out. O(objects).
void CaptureLevelProgress(ObjLevelProgress& out);

// The first step of putting a level back: the unlock areas, whose prizes switch on. Needs the
// areas' Awake; O(objects × nesting of prizes).
void RestoreUnlockAreas(const ObjLevelProgress& progress);

// The second step, at least one frame after the first (machines switched on by it must have
// had their Start, which sets their first level): machine levels and what their upgrade areas
// hold, then the station tracks. O(objects + levels bought).
void RestorePurchases(const ObjLevelProgress& progress);

}  // namespace game
