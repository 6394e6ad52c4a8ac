/*
 * Turns the time since a saved timestamp into gold added to the level's progress record.
 * CreditTimeAway reads the old stamp through SavedAtMillis, replaces it, then limits the seconds
 * by the rules and prices them with WorkerGoldPerSecond. The record carries the running totals
 * between calls, so repeated absences share one cap.
 */
#include "game/flow/away_earnings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "game/data/data_loader.h"
#include "game/save/game_consts.h"

namespace game {

AwayRules AwayRules::FromTables() {
  AwayRules rules;
  rules.capSeconds =
      std::max(0, DICT_GAME_CONSTANT::IntValue(GameConsts::AwayCapSeconds, rules.capSeconds));
  rules.minSeconds =
      std::max(0, DICT_GAME_CONSTANT::IntValue(GameConsts::AwayMinSeconds, rules.minSeconds));
  return rules;
}

double WorkerGoldPerSecond(const ObjLevelProgress& progress) {
  if (progress.workerMillis <= 0 || progress.workerGold <= 0) return 0.0;
  return 1000.0 * progress.workerGold / progress.workerMillis;
}

std::int64_t SavedAtMillis(const ObjLevelProgress& progress) {
  const std::string& text = progress.savedAt;
  if (text.empty() || text.size() > 18) return 0;  // 18 digits cannot overflow
  std::int64_t millis = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    millis = millis * 10 + (c - '0');
  }
  return millis;
}

std::int32_t CreditTimeAway(ObjLevelProgress& progress, std::int64_t nowMillis, bool hasWorkers,
                            const AwayRules& rules) {
  const std::int64_t from = SavedAtMillis(progress);
  // Stamped before any early return, so a stretch of time is never counted twice; an absence below
  // the minimum is dropped, not carried over.
  progress.savedAt = std::to_string(nowMillis);
  if (from <= 0 || !hasWorkers) return 0;
  const std::int64_t away = (nowMillis - from) / 1000;
  if (away < rules.minSeconds || away <= 0) return 0;  // also a clock that went back
  // With a cap of 7200 and 7000 seconds already waiting, 200 remain: an absence of 500 seconds
  // counts as 200 and, at 0.5 gold a second, pays 100.
  const std::int64_t room = std::max<std::int64_t>(0, rules.capSeconds - progress.awaySeconds);
  const std::int64_t counted = std::min(away, room);
  const double gold = std::floor(WorkerGoldPerSecond(progress) * static_cast<double>(counted));
  const double roomForGold =
      static_cast<double>(std::numeric_limits<std::int32_t>::max() - progress.awayGold);
  // Clamped while still a double, since converting an out-of-range value to int32 is undefined.
  const auto paid = static_cast<std::int32_t>(std::clamp(gold, 0.0, roomForGold));
  if (paid <= 0) return 0;  // workers that never delivered: nothing to welcome the player with
  progress.awaySeconds += static_cast<std::int32_t>(counted);
  progress.awayGold += paid;
  return paid;
}

}  // namespace game
