#pragma once
// Common base of the save records that have one (the player, the bag and its items).

namespace game {

struct ObjBase {};

}  // namespace game
