#pragma once
// Gold the hired workers earn while the game is closed or in the background: the time since
// the last save (or since the pause), counted only forward, at most the cap and at least the
// minimum of the GAME_CONSTANT table, paid at the workers' running rate. The earning waits in
// the level's save record until the player collects it, so a run that ends before collecting
// neither loses it nor pays it twice: the next start counts from the same save.
#include <cstdint>

#include "game/save/obj_level_progress.h"

namespace game {

struct AwayRules {
  std::int32_t capSeconds = 7200;
  std::int32_t minSeconds = 60;
  // The rules of the GAME_CONSTANT table (these defaults where it has no entry). Two look-ups.
  static AwayRules FromTables();
};

// The running rate keeps the last ten minutes of play with workers.
constexpr std::int64_t kWorkerRateWindowMillis = 10 * 60 * 1000;

// The workers' rate in gold per second (0 before they have worked). O(1).
double WorkerGoldPerSecond(const ObjLevelProgress& progress);

// Counts the time from `progress.savedAt` to `nowMillis` as time away: adds what it earned to
// the waiting earning (nothing without workers, for a clock that went back, below the minimum,
// or beyond the cap, which bounds the waiting seconds as a whole), then stamps `nowMillis` as
// the new start. Returns the gold added. O(1).
std::int32_t CreditTimeAway(ObjLevelProgress& progress, std::int64_t nowMillis, bool hasWorkers,
                            const AwayRules& rules);

// The Unix time in milliseconds that `savedAt` holds (0 when it holds no number). O(digits).
std::int64_t SavedAtMillis(const ObjLevelProgress& progress);

}  // namespace game
