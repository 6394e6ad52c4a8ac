/*
 * Builds one record a level from successive looks at the world, then gives the records as JSON or
 * as a line of text each. Observe finds earnings and purchases by comparing a look with the one
 * kept in last_, so looks must come in time order. A new level id closes the open record and
 * starts another; EndLevel must close the last one, as the reports take a level's length from its
 * end time.
 */
#include "app/autoplay/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app::autoplay {
namespace {

constexpr double kSampleEvery = 10.0;  // seconds between gold samples

// Rounded to a whole number of `step`s, dividing last so that 42.8 prints as 42.8.
double Round(double v, double step) {
  // The inverse of the step must be a whole number: with 0.001, 0.12345 becomes 123 / 1000 =
  // 0.123.
  return std::round(v / step) / std::round(1.0 / step);
}

const AreaView* Find(const std::vector<AreaView>& areas, const std::string& name) {
  for (const auto& a : areas)
    if (a.name == name) return &a;
  return nullptr;
}

const MachineView* FindMachine(const std::vector<MachineView>& machines, const std::string& name) {
  for (const auto& m : machines)
    if (m.name == name) return &m;
  return nullptr;
}

// A machine stands idle when it cannot work: its output stack is full, or its input is empty.
bool Idle(const MachineView& m) {
  if (m.maxOutput > 0 && m.output >= m.maxOutput) return true;
  return m.maxInput > 0 && m.input == 0;
}

}  // namespace

void Recorder::StartLevel(const WorldView& w) {
  LevelRecord level;
  level.id = w.levelId;
  level.startTime = w.time;
  levels_.push_back(std::move(level));
  open_ = true;
  // The first look is compared with itself, so gold and upgrades brought into the level count as
  // neither earned nor bought.
  last_ = w;
  waitSince_ = -1.0;
  nextSample_ = w.time;
  earnedAtSample_ = 0;
}

// A wait from 130 to 175 s in a level begun at 100 is kept as 45 s from 30; on a tie the earlier
// one stays.
void Recorder::NoteWait(LevelRecord& level, double now) const {
  if (waitSince_ < 0.0 || now - waitSince_ <= level.longestWait) return;
  level.longestWait = now - waitSince_;
  level.longestWaitFrom = waitSince_ - level.startTime;
}

void Recorder::EndLevel(double time, bool finished) {
  if (!open_) return;
  LevelRecord& level = levels_.back();
  level.endTime = time;
  level.finished = finished;
  NoteWait(level, time);
  open_ = false;
}

void Recorder::Observe(const WorldView& w, bool affordable) {
  // The accounts run on past the last look in play (a burst thrown before the win lands
  // after it): they are read on every look at the level.
  if (open_ && levels_.back().id == w.levelId && w.hasPlayer) NoteAccounts(w, levels_.back());
  if (w.gameState != "GamePlaying" && !w.gameState.empty()) return;
  if (!w.hasPlayer) return;
  if (!open_ || levels_.back().id != w.levelId) {
    // The level before is marked unfinished if it is still open; after an EndLevel call this does
    // nothing.
    EndLevel(w.time, false);
    StartLevel(w);
  }
  LevelRecord& level = levels_.back();
  const double t = w.time - level.startTime;
  // Spending does not lower the earnings: 100 to 120 adds 20, and a fall to 70 adds nothing.
  if (w.gold > last_.gold) level.earned += w.gold - last_.gold;
  NotePurchases(w, level);
  TallyMachines(w, level);
  // A wait is a stretch in which nothing can be bought; it is measured when it ends, here or in
  // EndLevel.
  if (affordable) {
    NoteWait(level, w.time);
    waitSince_ = -1.0;
  } else if (waitSince_ < 0.0) {
    waitSince_ = w.time;
  }
  if (w.time >= nextSample_) {
    level.gold.emplace_back(t, w.gold);
    level.earnedSoFar.emplace_back(t, level.earned);
    // 50 earned since the last sample makes 300 a minute; the sample at time 0 has no stretch
    // behind it and gives no income.
    const double perMinute = (level.earned - earnedAtSample_) * 60.0 / kSampleEvery;
    if (t > 0.0) level.income.emplace_back(t, perMinute);
    earnedAtSample_ = level.earned;
    // Stepped from the due time and not from now, so a late look does not push back later samples.
    nextSample_ += kSampleEvery;
  }
  last_ = w;
}

void Recorder::NotePurchases(const WorldView& w, LevelRecord& level) {
  const double t = w.time - level.startTime;
  for (const auto& a : w.unlocks) {
    const AreaView* before = Find(last_.unlocks, a.name);
    if (a.done && before && !before->done) level.purchases.push_back({t, "unlock " + a.name, true});
  }
  for (const auto& m : w.machines) {
    const MachineView* before = FindMachine(last_.machines, m.name);
    if (before && m.level > before->level)
      level.purchases.push_back({t, "upgrade " + m.name + " to " + std::to_string(m.level), false});
  }
  if (w.workers.size() > last_.workers.size())
    level.purchases.push_back({t, "hire worker " + std::to_string(w.workers.size()), false});
  if (w.capacity > last_.capacity && last_.capacity > 0)
    level.purchases.push_back({t, "capacity " + std::to_string(w.capacity), false});
}

void Recorder::TallyMachines(const WorldView& w, LevelRecord& level) {
  for (const auto& m : w.machines) {
    MachineTally& tally = level.machines[m.name];
    ++tally.frames;
    if (Idle(m)) ++tally.idleFrames;
  }
  // On a level's first look this is the only reading, as Observe's own came before the record was
  // opened.
  NoteAccounts(w, level);
}

// The figures are stored over the old ones, not added, so reading the same look twice changes
// nothing.
void Recorder::NoteAccounts(const WorldView& w, LevelRecord& level) {
  for (const auto& m : w.machines) {
    MachineTally& tally = level.machines[m.name];
    tally.made = m.made;
    tally.taken = m.taken;
    tally.takesInput = m.inputArea.has_value();
  }
  level.cashed = w.cashed;
}

nlohmann::ordered_json ReportJson(const std::vector<LevelRecord>& levels, std::uint64_t seed,
                                  double minutes) {
  nlohmann::ordered_json out;
  out["seed"] = seed;
  out["minutes"] = minutes;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& level : levels) {
    nlohmann::ordered_json l;
    l["level"] = level.id;
    l["finished"] = level.finished;
    const double length = level.endTime - level.startTime;
    l["seconds"] = Round(length, 0.1);
    nlohmann::ordered_json buys = nlohmann::ordered_json::array();
    for (const auto& p : level.purchases)
      buys.push_back({{"time", Round(p.time, 0.1)}, {"what", p.what}});
    l["purchases"] = std::move(buys);
    nlohmann::ordered_json gold = nlohmann::ordered_json::array();
    for (const auto& [t, g] : level.gold) gold.push_back({Round(t, 0.1), g});
    l["gold"] = std::move(gold);
    nlohmann::ordered_json earned = nlohmann::ordered_json::array();
    for (const auto& [t, e] : level.earnedSoFar) earned.push_back({Round(t, 0.1), e});
    l["earned"] = std::move(earned);
    l["goldPerMinute"] = length > 0.0 ? Round(level.earned * 60.0 / length, 0.1) : 0.0;
    nlohmann::ordered_json machines = nlohmann::ordered_json::object();
    for (const auto& [name, tally] : level.machines) {
      nlohmann::ordered_json m = {{"made", tally.made}};
      // Left out, not written as 0, where the machine has no input area.
      if (tally.takesInput) m["taken"] = tally.taken;
      m["idleShare"] = tally.frames ? Round(double(tally.idleFrames) / tally.frames, 0.001) : 0.0;
      machines[name] = std::move(m);
    }
    l["machines"] = std::move(machines);
    l["cashed"] = level.cashed;
    l["longestWaitSeconds"] = Round(level.longestWait, 0.1);
    l["longestWaitFrom"] = Round(level.longestWaitFrom, 0.1);
    list.push_back(std::move(l));
  }
  out["levels"] = std::move(list);
  return out;
}

std::string ReportSummary(const std::vector<LevelRecord>& levels) {
  std::string out;
  char line[256];
  for (const auto& level : levels) {
    // Purchases are stored in the order seen, so the first unlock found is the earliest; -1 stands
    // for none.
    double firstUnlock = -1.0;
    for (const auto& p : level.purchases)
      if (p.unlock) {
        firstUnlock = p.time;
        break;
      }
    const double length = level.endTime - level.startTime;
    // The temporary string lives until snprintf returns, so its c_str is good for the call; 95.8 s
    // prints as 95 s. A line beyond 255 characters is cut.
    std::snprintf(
        line, sizeof line,
        "level %s: %s in %.1f s, first unlock %s, longest wait %.1f s, %.1f gold/min, %zu "
        "purchases\n",
        level.id.c_str(), level.finished ? "won" : "not finished", length,
        firstUnlock < 0 ? "none" : (std::to_string(static_cast<int>(firstUnlock)) + " s").c_str(),
        level.longestWait, length > 0 ? level.earned * 60.0 / length : 0.0, level.purchases.size());
    out += line;
  }
  return out;
}

}  // namespace app::autoplay
