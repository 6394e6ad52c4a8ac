#pragma once
// What a bot run measures, level by level, and the report written from it.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/autoplay/world_view.h"

namespace app::autoplay {

struct Purchase {
  double time = 0.0;  // seconds since the level started
  std::string what;   // "unlock Area3", "upgrade PartsMachine1 to 2", "hire", "capacity 6", ...
  bool unlock = false;
};

struct MachineTally {
  long long made = 0, taken = 0;  // from the machine's own account, at the level's last look
  bool takesInput = false;
  std::uint64_t idleFrames = 0, frames = 0;
};

struct LevelRecord {
  std::string id;
  double startTime = 0.0, endTime = 0.0;
  bool finished = false;
  std::vector<Purchase> purchases;
  std::vector<std::pair<double, long long>> gold;  // (seconds into the level, gold)
  std::vector<std::pair<double, double>> income;   // (seconds, gold earned per minute)
  std::vector<std::pair<double, long long>> earnedSoFar;  // (seconds, gold earned by then), as `gold`
  long long earned = 0;
  long long cashed = 0;  // money bundles cashed, from the gold counter's account
  std::map<std::string, MachineTally> machines;
  double longestWait = 0.0;      // seconds in a row with nothing affordable
  double longestWaitFrom = 0.0;  // when that stretch began, seconds into the level
};

class Recorder {
 public:
  // Takes in one frame's view; `affordable`: whether anything could be bought. O(world).
  void Observe(const WorldView& world, bool affordable);
  // Closes the level being played (finished when it was won). O(1).
  void EndLevel(double time, bool finished);
  const std::vector<LevelRecord>& levels() const { return levels_; }

 private:
  void StartLevel(const WorldView& world);
  void NotePurchases(const WorldView& world, LevelRecord& level);
  void TallyMachines(const WorldView& world, LevelRecord& level);
  // Copies the machines' and the gold counter's own accounts of the goods. O(machines).
  static void NoteAccounts(const WorldView& world, LevelRecord& level);
  // Closes the stretch with nothing affordable at `now`, keeping it when it is the longest.
  void NoteWait(LevelRecord& level, double now) const;

  std::vector<LevelRecord> levels_;
  bool open_ = false;
  WorldView last_;
  double waitSince_ = -1.0;
  double nextSample_ = 0.0;
  long long earnedAtSample_ = 0;
};

// The report as JSON; every number is rounded so the same run prints the same bytes. O(report).
nlohmann::ordered_json ReportJson(const std::vector<LevelRecord>& levels, std::uint64_t seed,
                                  double minutes);
// The short text summary: one line a level. O(levels).
std::string ReportSummary(const std::vector<LevelRecord>& levels);

}  // namespace app::autoplay
