#pragma once
// The plots of autoplay and sweep reports, drawn by tools/plot_reports.py (matplotlib): gold and
// income against minutes, one panel a level, purchases named; PNG and SVG.
#include <string>
#include <vector>

namespace app::autoplay {

// Draws the report files `reports` into `out` (PATH.svg and PATH.png beside it, whatever its
// suffix). Returns "" or the one-line reason it could not. Runs the script and waits (about a
// second).
std::string PlotReports(const std::vector<std::string>& reports, const std::string& out);

}  // namespace app::autoplay
