/*
 * Draws the recorded levels as one SVG text, a stack of panels 260 units high. PlotSvg sizes the
 * page and hands each panel its top edge; Panel works out its level's scales, then draws the
 * frame, the unlock marks and the two curves. SVG paints in document order, so the curves lie over
 * the marks.
 */
#include "app/autoplay/plot.h"

#include <algorithm>
#include <cstdio>

namespace app::autoplay {
namespace {

constexpr double kWidth = 900, kPanel = 260, kMargin = 50;

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// Going character by character keeps the & of an added entity from being escaped again. Quotes
// pass through, so the result suits element text, not attribute values.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

// Takes pairs of time and value, so whole-number gold and fractional income share it. SVG y grows
// downward, hence the subtraction: with top 0, a value of 0 lands at y 210 and the peak at y 50.
// Neither `seconds` nor `peak` may be 0.
template <class Series>
std::string Polyline(const Series& points, double top, double seconds, double peak,
                     const char* colour) {
  std::string out = "<polyline fill=\"none\" stroke=\"" + std::string(colour) +
                    "\" stroke-width=\"1.5\" points=\"";
  const double w = kWidth - 2 * kMargin, h = kPanel - 2 * kMargin;
  for (const auto& [t, v] : points) {
    out +=
        Num(kMargin + t / seconds * w) + "," + Num(top + kMargin + h - double(v) / peak * h) + " ";
  }
  return out + "\"/>\n";
}

std::string Panel(const LevelRecord& level, double top) {
  // The floor of 1 here and on both peaks keeps the divisions defined for a very short level or
  // one without gold.
  const double seconds = std::max(1.0, level.endTime - level.startTime);
  double peakGold = 1.0, peakIncome = 1.0;
  for (const auto& g : level.gold) peakGold = std::max(peakGold, double(g.second));
  for (const auto& i : level.income) peakIncome = std::max(peakIncome, i.second);
  const double w = kWidth - 2 * kMargin, h = kPanel - 2 * kMargin;
  std::string out;
  out += "<rect x=\"" + Num(kMargin) + "\" y=\"" + Num(top + kMargin) + "\" width=\"" + Num(w) +
         "\" height=\"" + Num(h) + "\" fill=\"#fafafa\" stroke=\"#999\"/>\n";
  out += "<text x=\"" + Num(kMargin) + "\" y=\"" + Num(top + kMargin - 20) +
         "\" font-size=\"14\">Level " + Escape(level.id) + ": " + Num(seconds) +
         " s; gold (gold, peak " + Num(peakGold) + ") and income (blue, gold/min, peak " +
         Num(peakIncome) + ")</text>\n";
  for (const auto& p : level.purchases) {
    if (!p.unlock) continue;
    // Purchase times count from the level's start, as the samples do, so both share one x scale.
    const double x = kMargin + p.time / seconds * w;
    out += "<line x1=\"" + Num(x) + "\" y1=\"" + Num(top + kMargin) + "\" x2=\"" + Num(x) +
           "\" y2=\"" + Num(top + kMargin + h) +
           "\" stroke=\"#2a2\" stroke-dasharray=\"4,3\"><title>" + Escape(p.what) + " at " +
           Num(p.time) + " s</title></line>\n";
  }
  out += Polyline(level.gold, top, seconds, peakGold, "#c90");
  out += Polyline(level.income, top, seconds, peakIncome, "#36c");
  out += "<text x=\"" + Num(kMargin) + "\" y=\"" + Num(top + kPanel - 25) +
         "\" font-size=\"11\">0 s</text>\n";
  out += "<text x=\"" + Num(kWidth - kMargin - 40) + "\" y=\"" + Num(top + kPanel - 25) +
         "\" font-size=\"11\">" + Num(seconds) + " s</text>\n";
  return out;
}

}  // namespace

std::string PlotSvg(const std::vector<LevelRecord>& levels) {
  // An empty run still gets the height of one panel.
  const double height = std::max<double>(1, levels.size()) * kPanel;
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "width=\"" +
      Num(kWidth) + "\" height=\"" + Num(height) + "\" font-family=\"sans-serif\">\n";
  for (std::size_t i = 0; i < levels.size(); ++i) out += Panel(levels[i], double(i) * kPanel);
  return out + "</svg>\n";
}

}  // namespace app::autoplay
