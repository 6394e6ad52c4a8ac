#include "app/autoplay/planner.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace app::autoplay {
namespace {

constexpr double kTapGap = 0.5;          // seconds between two taps
constexpr double kStationEvery = 45.0;   // seconds between station visits
constexpr double kStationWait = 2.0;     // seconds spent at an open station panel
constexpr double kStationWalk = 12.0;    // seconds allowed to reach a station
constexpr int kStationTaps = 3;          // presses at most on one station visit
constexpr float kNear = 0.6f;            // metres: close enough to stand on a point
constexpr double kStallSeconds = 2.5;    // hands that gained nothing this long deliver
constexpr float kStepOff = 2.5f;         // metres: how far off a stack the player steps
constexpr double kStepOffSeconds = 1.5;  // seconds on the stack, then as long off it
constexpr float kStuckDistance = 0.3f;   // metres the player must cover ...
constexpr double kStuckSeconds = 0.75;   // ... in this time, or it is blocked
constexpr double kDetourSeconds = 0.8;   // how long a side-step lasts
// Station buttons in the order the bot buys them: hands first, then carrying, then legs.
constexpr const char* kStationButtons[] = {"Hire", "Capacity", "Speed"};

float FlatDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

Intent WalkTo(glm::vec3 goal, std::string what) {
  Intent i;
  i.kind = Intent::Kind::Walk;
  i.goal = goal;
  i.what = std::move(what);
  return i;
}

// The cheapest area still to pay whose rest the gold covers, or null.
const AreaView* CheapestAffordable(const std::vector<AreaView>& areas, long long gold) {
  const AreaView* best = nullptr;
  for (const auto& a : areas)
    if (!a.done && a.rest > 0 && a.rest <= gold && (!best || a.rest < best->rest)) best = &a;
  return best;
}

bool AllUnlocked(const WorldView& w) {
  if (w.unlocks.empty()) return false;
  for (const auto& a : w.unlocks)
    if (!a.done) return false;
  return true;
}

bool Carries(const WorldView& w, const char* kind) {
  for (const auto& k : w.carrying)
    if (k == kind) return true;
  return false;
}

// The machine passing `wanted` whose area (input or output) is nearest the player; among an
// empty-handed player's choices a box stack counts as half as far, boxes being worth more.
template <class Wanted>
const MachineView* Nearest(const WorldView& w, Wanted wanted, bool input) {
  const MachineView* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const auto& m : w.machines) {
    if (!wanted(m)) continue;
    const glm::vec3 at = input ? *m.inputArea : *m.outputArea;
    float score = FlatDistance(at, w.player);
    if (!input && w.carrying.empty() && m.type == "Package") score *= 0.5f;
    if (score < bestScore) {
      bestScore = score;
      best = &m;
    }
  }
  return best;
}

// Free places in the inputs of the machines of `type`.
int Room(const WorldView& w, const char* type) {
  int room = 0;
  for (const auto& m : w.machines)
    if (m.type == type && m.inputArea) room += std::max(0, m.maxInput - m.input);
  return room;
}

}  // namespace

bool Planner::AnythingAffordable(const WorldView& w) {
  if (CheapestAffordable(w.unlocks, w.gold) || CheapestAffordable(w.upgrades, w.gold)) return true;
  for (const char* name : kStationButtons)
    if (w.Button(name)) return true;
  return false;
}

Intent Planner::TapButton(const ButtonView& button, const std::string& what) {
  Intent i;
  i.kind = Intent::Kind::Tap;
  i.point = button.center;
  i.what = what + " " + button.name;
  return i;
}

Intent Planner::Decide(const WorldView& w) {
  if (w.time < nextTapTime_) return Intent{};
  Intent i;
  if (w.gameState == "GamePrepare") {
    if (const ButtonView* b = w.Button("StartButton")) i = TapButton(*b, "start");
  } else if (w.gameState == "GameWin" || w.gameState == "GameLose") {
    // The win panel's next-level button (or the lose panel's retry).
    for (const auto& b : w.buttons)
      if (b.interactable && b.name == "Button") i = TapButton(b, "next level");
  } else if (w.gameState == "GamePlaying" || w.gameState.empty()) {
    i = Playing(w);
  }
  if (i.kind == Intent::Kind::Tap) nextTapTime_ = w.time + kTapGap;
  if (i.kind == Intent::Kind::Walk) i.goal = Unstuck(w, i.goal);
  // On the spot: lift the finger, as areas serve a player who stands still.
  if (i.kind == Intent::Kind::Walk && FlatDistance(i.goal, w.player) < kNear)
    i.kind = Intent::Kind::Rest;
  return i;
}

glm::vec3 Planner::Unstuck(const WorldView& w, glm::vec3 goal) {
  if (w.time < detourUntil_) return w.player + detour_;
  if (FlatDistance(w.player, stuckFrom_) > kStuckDistance || FlatDistance(goal, w.player) < kNear) {
    stuckFrom_ = w.player;
    stuckSince_ = w.time;
    return goal;
  }
  if (w.time - stuckSince_ < kStuckSeconds) return goal;
  // Blocked (a machine's body in the way): side-step for a moment, the other side next time.
  glm::vec2 ahead(goal.x - w.player.x, goal.z - w.player.z);
  ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec2(1.0f, 0.0f);
  detourSide_ = -detourSide_;
  const glm::vec2 side(-ahead.y * detourSide_, ahead.x * detourSide_);
  const glm::vec2 step = (side - ahead * 0.3f) * 3.0f;
  detour_ = glm::vec3(step.x, 0.0f, step.y);
  detourUntil_ = w.time + kDetourSeconds;
  stuckFrom_ = w.player;
  stuckSince_ = detourUntil_;
  return w.player + detour_;
}

Intent Planner::Playing(const WorldView& w) {
  if (AllUnlocked(w) && winPressedFor_ != w.levelId) {
    if (const ButtonView* b = w.Button("WinButton")) {
      winPressedFor_ = w.levelId;
      return TapButton(*b, "win");
    }
    if (const ButtonView* b = w.Button("DebugButton")) return TapButton(*b, "open tools");
  }
  if (!stationTarget_.empty()) return AtStation(w);
  if (!w.money.empty()) {
    const glm::vec3* nearest = &w.money.front();
    for (const auto& m : w.money)
      if (FlatDistance(m, w.player) < FlatDistance(*nearest, w.player)) nearest = &m;
    return WalkTo(*nearest, "money");
  }
  if (const AreaView* a = CheapestAffordable(w.unlocks, w.gold))
    return WalkTo(a->position, "unlock " + a->name);
  if (const AreaView* a = CheapestAffordable(w.upgrades, w.gold))
    return WalkTo(a->position, "upgrade " + a->name);
  if (w.time >= nextStationVisit_ && !w.stations.empty() && w.gold > 0) {
    nextStationVisit_ = w.time + kStationEvery;
    // Stations take turns by the visit count.
    static_assert(kStationEvery > 0);
    const std::size_t pick = static_cast<std::size_t>(w.time / kStationEvery) % w.stations.size();
    stationTarget_ = w.stations[pick].name;
    stationLeaveTime_ = w.time + kStationWalk;
    stationOpen_ = false;
    stationTaps_ = 0;
    return AtStation(w);
  }
  return Carry(w);
}

Intent Planner::AtStation(const WorldView& w) {
  const AreaView* station = nullptr;
  for (const auto& s : w.stations)
    if (s.name == stationTarget_) station = &s;
  if (!station || w.time > stationLeaveTime_) {
    stationTarget_.clear();
    return Carry(w);
  }
  if (!station->done) return WalkTo(station->position, "station " + station->name);
  if (!stationOpen_) stationLeaveTime_ = w.time + kStationWait;
  stationOpen_ = true;
  // A few presses a visit: a button that stays pressable after a press (the price not met
  // yet, or the next level of the same thing) must not hold the player here for good.
  for (const char* name : kStationButtons)
    if (const ButtonView* b = w.Button(name); b && stationTaps_ < kStationTaps) {
      ++stationTaps_;
      stationLeaveTime_ = w.time + kStationWait;
      return TapButton(*b, "buy");
    }
  return Intent{};
}

Intent Planner::Carry(const WorldView& w) {
  const bool parts = Carries(w, "Parts"), boxes = Carries(w, "Boxes");
  const bool full = w.capacity > 0 && static_cast<int>(w.carrying.size()) >= w.capacity;
  // Where the goods in hand go, and where more of the same kind lie.
  const MachineView* drop = Nearest(
      w,
      [&](const MachineView& m) {
        return m.inputArea && m.input < m.maxInput &&
               ((parts && m.type == "Package") || (boxes && m.type == "Truck"));
      },
      true);
  // Goods are taken only where the next machine has room for them: full hands that cannot
  // deliver would leave the chain stuck.
  const int held = static_cast<int>(w.carrying.size());
  const int partsRoom = Room(w, "Package") - (parts ? held : 0);
  const int boxRoom = Room(w, "Truck") - (boxes ? held : 0);
  const MachineView* stock = nullptr;
  if (!full) {
    stock = Nearest(
        w,
        [&](const MachineView& m) {
          if (!m.outputArea || m.output <= 0) return false;
          const bool takeParts = m.type == "Part" && !boxes && partsRoom > 0;
          const bool takeBoxes = m.type == "Package" && !parts && boxRoom > 0;
          return takeParts || takeBoxes;
        },
        false);
  }
  // Full hands, or nothing more to add: deliver. Empty hands take boxes before parts, as
  // boxes are what the truck pays for.
  // Hands that stopped filling (the stack gives no more to this visit) go and deliver too.
  if (w.carrying.size() != carried_ || w.carrying.empty()) {
    carried_ = w.carrying.size();
    gainTime_ = w.time;
  }
  const bool stalled = w.time - gainTime_ > kStallSeconds;
  if (drop && (full || !stock || stalled))
    return WalkTo(*drop->inputArea, "carry to " + drop->name);
  if (stock) {
    // Goods join the hands as the player walks onto them, so the player steps off the stack
    // and back on again instead of standing on it.
    const bool off = static_cast<long long>(w.time / kStepOffSeconds) % 2 == 1;
    const glm::vec3 over =
        *stock->outputArea + (off ? glm::vec3(0.0f, 0.0f, -kStepOff) : glm::vec3(0.0f));
    return WalkTo(over, "take from " + stock->name);
  }
  if (drop) return WalkTo(*drop->inputArea, "carry to " + drop->name);
  return Intent{};
}

}  // namespace app::autoplay
