#pragma once
// The SVG picture of a run: gold and income over time, one panel a level, unlocks marked.
#include <string>
#include <vector>

#include "app/autoplay/report.h"

namespace app::autoplay {

// The whole SVG document. O(samples).
std::string PlotSvg(const std::vector<LevelRecord>& levels);

}  // namespace app::autoplay
