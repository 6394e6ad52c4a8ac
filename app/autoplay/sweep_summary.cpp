/*
 * Boils the runs of a sweep down to a JSON comparison and lays that out as a table.
 * SweepComparison groups the runs by variant index; within a variant, LevelsOf gathers figures per
 * level ID across the seeds, and Spread reduces them. SweepTable works from the finished JSON
 * alone, so both outputs show the same rounded figures. A null spread stands for no data and ends
 * up as a dash in the table.
 */
#include "app/autoplay/sweep_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace app::autoplay {
namespace {

// Keeps one decimal: 12.34 becomes 123.4, rounds to 123 and comes back as 12.3.
double Round1(double v) {
  return std::round(v * 10.0) / 10.0;
}

// Median, lowest and highest of the values; null when there are none.
nlohmann::ordered_json Spread(std::vector<double> values) {
  if (values.empty()) return nullptr;
  // Sorting serves all three figures: the ends are the lowest and highest, the middle gives the
  // median. For 10, 12, 15 and 40 the median is (12 + 15) / 2 = 13.5.
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
  return {{"median", Round1(median)}, {"min", Round1(values.front())}, {"max", Round1(values.back())}};
}

// Finds the first purchase whose text begins with "unlock ": "unlock Area3" counts, "upgrade
// PartsMachine1 to 2" does not. It relies on the purchases being listed in time order. With no
// unlock it returns -1, which the caller tells apart by its sign.
double FirstUnlock(const nlohmann::ordered_json& level) {
  for (const auto& p : level["purchases"])
    if (p["what"].get<std::string>().rfind("unlock ", 0) == 0) return p["time"].get<double>();
  return -1.0;
}

// One level's figures over the seeds. longestWait gets a value for each run counted, while
// firstUnlock and timeToWin hold only the runs that got that far, so their spreads may rest on
// fewer values.
struct LevelFigures {
  int runs = 0, won = 0;
  std::vector<double> firstUnlock, longestWait, timeToWin;
};

nlohmann::ordered_json LevelsOf(const std::vector<const SweepRun*>& runs) {
  std::map<std::string, LevelFigures> figures;  // level IDs sort in play order
  for (const SweepRun* run : runs) {
    // A run without a report adds nothing to runs, so the won column is measured against reports
    // that contain the level, not against the number of seeds.
    if (run->report.is_null()) continue;
    for (const auto& level : run->report["levels"]) {
      LevelFigures& f = figures[level["level"].get<std::string>()];
      ++f.runs;
      const double first = FirstUnlock(level);
      // A -1 among the values would pull down the median and the minimum, so runs with no unlock
      // are left out.
      if (first >= 0.0) f.firstUnlock.push_back(first);
      f.longestWait.push_back(level["longestWaitSeconds"].get<double>());
      if (level["finished"].get<bool>()) {
        ++f.won;
        f.timeToWin.push_back(level["seconds"].get<double>());
      }
    }
  }
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const auto& [id, f] : figures)
    out.push_back({{"level", id},
                   {"runs", f.runs},
                   {"won", f.won},
                   {"firstUnlockSeconds", Spread(f.firstUnlock)},
                   {"longestWaitSeconds", Spread(f.longestWait)},
                   {"timeToWinSeconds", Spread(f.timeToWin)}});
  return out;
}

std::string Cell(const nlohmann::ordered_json& spread) {
  if (spread.is_null()) return "-";
  char text[64];
  std::snprintf(text, sizeof text, "%.1f [%.1f-%.1f]", spread["median"].get<double>(),
                spread["min"].get<double>(), spread["max"].get<double>());
  return text;
}

}  // namespace

nlohmann::ordered_json SweepComparison(const nlohmann::json& plan, const std::string& sweepFile,
                                       const std::vector<SweepRun>& runs) {
  nlohmann::ordered_json out;
  out["sweep"] = sweepFile;
  out["seeds"] = plan["seeds"];
  out["level"] = plan["level"];
  out["minutes"] = plan["minutes"];
  nlohmann::ordered_json variants = nlohmann::ordered_json::array();
  for (std::size_t v = 0; v < plan["variants"].size(); ++v) {
    const auto& variant = plan["variants"][v];
    // Points into the caller's runs, so the reports are not copied for the grouping.
    std::vector<const SweepRun*> mine;
    for (const SweepRun& run : runs)
      if (run.variant == v) mine.push_back(&run);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SweepRun* run : mine) {
      nlohmann::ordered_json r{
          {"seed", run->seed},
          {"exitCode", run->exitCode},
          {"wallSeconds", Round1(run->wallSeconds)},
          {"cpuSeconds", Round1(run->cpuSeconds)}};
      // The error key appears only when there is a message, while report is present in every
      // entry, as null if need be.
      if (!run->error.empty()) r["error"] = run->error;
      r["report"] = run->report;
      list.push_back(std::move(r));
    }
    variants.push_back({{"name", variant["name"]},
                        {"overrides", variant["overrides"]},
                        {"levels", LevelsOf(mine)},
                        {"runs", std::move(list)}});
  }
  out["variants"] = std::move(variants);
  return out;
}

std::string SweepTable(const nlohmann::ordered_json& comparison) {
  // 7 is the length of the heading "variant", so the column never gets narrower than its title.
  std::size_t width = 7;
  for (const auto& v : comparison["variants"]) width = std::max(width, v["name"].get<std::string>().size());
  char row[512];
  std::snprintf(row, sizeof row, "%-*s  %-8s %5s  %-22s %-22s %-22s\n", static_cast<int>(width), "variant",
                "level", "won", "first unlock s", "longest wait s", "time to win s");
  std::string out = row;
  std::snprintf(row, sizeof row, "%-*s  %-8s %5s  %-22s %-22s %-22s\n", static_cast<int>(width), "", "",
                "", "median [min-max]", "median [min-max]", "median [min-max]");
  out += row;
  // A variant whose runs left no reports has an empty levels array and gets no row.
  for (const auto& v : comparison["variants"])
    for (const auto& level : v["levels"]) {
      const std::string won = std::to_string(level["won"].get<int>()) + "/" + std::to_string(level["runs"].get<int>());
      std::snprintf(row, sizeof row, "%-*s  %-8s %5s  %-22s %-22s %-22s\n", static_cast<int>(width),
                    v["name"].get<std::string>().c_str(), level["level"].get<std::string>().c_str(), won.c_str(),
                    Cell(level["firstUnlockSeconds"]).c_str(), Cell(level["longestWaitSeconds"]).c_str(),
                    Cell(level["timeToWinSeconds"]).c_str());
      out += row;
    }
  return out;
}

}  // namespace app::autoplay
