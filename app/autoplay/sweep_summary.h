#pragma once
// The comparison of a balance sweep: per variant and level, over the seeds, the first unlock,
// the longest wait with nothing to buy and the time to win, each as median, lowest and highest.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace app::autoplay {

// One autoplay run of a sweep, as it ended.
struct SweepRun {
  std::size_t variant = 0;
  std::uint64_t seed = 0;
  int exitCode = 0;
  double wallSeconds = 0.0;       // how long the run took on the clock
  double cpuSeconds = 0.0;        // and of processor time
  std::string error;              // the run's last line on standard error when it failed
  nlohmann::ordered_json report;  // its report, null when it wrote none
};

// The comparison report: the plan's settings, then per variant its overrides, the figures of
// each level and every run's report. O(runs × report size).
nlohmann::ordered_json SweepComparison(const nlohmann::json& plan, const std::string& sweepFile,
                                       const std::vector<SweepRun>& runs);
// The comparison as a text table, one row per variant and level. O(rows).
std::string SweepTable(const nlohmann::ordered_json& comparison);

}  // namespace app::autoplay
