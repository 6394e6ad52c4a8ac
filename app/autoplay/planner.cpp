#include "app/autoplay/planner.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace app::autoplay {
namespace {

constexpr double kTapGap = 0.5;          // seconds between two taps
constexpr double kStationGap = 5.0;      // seconds at least between two station visits
constexpr double kStationWait = 2.0;     // seconds spent at an open station panel
constexpr double kStationWalk = 12.0;    // seconds allowed to reach a station
constexpr int kStationTaps = 6;          // presses at most on one station visit
constexpr float kNear = 0.6f;            // metres: close enough to stand on a point
constexpr double kStallSeconds = 2.5;    // hands that gained nothing this long deliver
constexpr float kStepOff = 2.5f;         // metres: how far off a stack the player steps
constexpr double kStepOffSeconds = 1.5;  // seconds on the stack, then as long off it
constexpr float kStuckDistance = 0.3f;   // metres the player must cover ...
constexpr double kStuckSeconds = 0.75;   // ... in this time, or it is blocked
constexpr double kDetourSeconds = 0.8;   // how long a side-step lasts
// Half sides of what the walk keeps off: an area (2.4 m) plus the player's trigger (0.9 m)
// plus a little; the pads are drawn at their own sizes.
constexpr float kStackKeepOff = 1.9f;
constexpr float kUnlockKeepOff = 2.2f;
constexpr float kUpgradeKeepOff = 1.5f;
constexpr double kSaveFactor = 1.5;  // an unlock this many times a smaller buy is saved for
constexpr long long kNoPrice = std::numeric_limits<long long>::max();
constexpr float kPickupReach = 1.5f;  // metres: bundles this close are pulled in anyway
constexpr float kClearance = 0.55f;   // metres kept from solids: the player's radius and a margin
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

int Count(const WorldView& w, const char* kind) {
  int n = 0;
  for (const auto& k : w.carrying) n += k == kind ? 1 : 0;
  return n;
}

// Machines of `type` whose input has room.
auto Accepts(const char* type) {
  return [type](const MachineView& m) {
    return m.type == type && m.inputArea && m.input < m.maxInput;
  };
}

// Machines of `type` with goods on their output stack.
auto Offers(const char* type) {
  return [type](const MachineView& m) { return m.type == type && m.outputArea && m.output > 0; };
}

// The machine passing `wanted` whose area (input or output) is nearest the player.
template <class Wanted>
const MachineView* Nearest(const WorldView& w, Wanted wanted, bool input) {
  const MachineView* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const auto& m : w.machines) {
    if (!wanted(m)) continue;
    const glm::vec3 at = input ? *m.inputArea : *m.outputArea;
    const float score = FlatDistance(at, w.player);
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

// The cheapest station offer the gold covers, or null.
const OfferView* CheapestOffer(const WorldView& w) {
  const OfferView* best = nullptr;
  for (const auto& o : w.offers)
    if (o.price <= w.gold && (!best || o.price < best->price)) best = &o;
  return best;
}

// Whether the station `station` sells what `button` buys for no more than the gold.
bool Affordable(const WorldView& w, const std::string& station, const char* button) {
  for (const auto& o : w.offers)
    if (o.station == station && o.button == button && o.price <= w.gold) return true;
  return false;
}

}  // namespace

bool Planner::AnythingAffordable(const WorldView& w) {
  if (CheapestAffordable(w.unlocks, w.gold) || CheapestAffordable(w.upgrades, w.gold)) return true;
  return CheapestOffer(w) != nullptr;
}

void Planner::SetLayout(const FloorLayout& layout) {
  if (layout.valid) map_.Build(layout, kClearance);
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
    winPressedFor_.clear();  // the last level is played again after its win, and won again
    if (const ButtonView* b = w.Button("StartButton")) i = TapButton(*b, "start");
  } else if (w.gameState == "GameWin" || w.gameState == "GameLose") {
    // The win panel's next-level button (or the lose panel's retry).
    for (const auto& b : w.buttons)
      if (b.interactable && b.name == "Button") i = TapButton(b, "next level");
  } else if (w.gameState == "GamePlaying" || w.gameState.empty()) {
    i = Playing(w);
  }
  if (i.kind == Intent::Kind::Tap) nextTapTime_ = w.time + kTapGap;
  // On the spot: lift the finger, as areas serve a player who stands still.
  if (i.kind == Intent::Kind::Walk && FlatDistance(i.goal, w.player) < kNear)
    i.kind = Intent::Kind::Rest;
  if (i.kind == Intent::Kind::Walk) {
    i.target = i.goal;
    keepOff_ = KeepOff(w, i.target);
    i.goal = Unstuck(w, map_.Steer(w.player, i.target, keepOff_));
  }
  return i;
}

Intent Planner::Follow(const Intent& decided, glm::vec3 player, double time) {
  if (decided.kind != Intent::Kind::Walk) return decided;
  Intent i = decided;
  if (FlatDistance(i.target, player) < kNear)
    i.kind = Intent::Kind::Rest;
  else if (time >= detourUntil_)  // a side-step keeps its point
    i.goal = map_.Steer(player, i.target, keepOff_);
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
  // A level is won by play: the game enters the win state once its last unlock area is done.
  // Only a tester's quick pass presses the test win button.
  if (winAtOnce_ && winPressedFor_ != w.levelId) {
    if (const ButtonView* b = w.Button("WinButton")) {
      winPressedFor_ = w.levelId;
      return TapButton(*b, "win");
    }
    if (const ButtonView* b = w.Button("DebugButton")) return TapButton(*b, "open tools");
  }
  if (!stationTarget_.empty()) return AtStation(w);
  // Purchases before money: with workers at the trucks new bundles land all the time, and a
  // bot that always ran for them would never spend.
  if (const AreaView* a = CheapestAffordable(w.unlocks, w.gold)) return Pay(w, *a, "unlock ");
  // Like a player, the bot saves for an unlock that is nearly as cheap as the smaller buys.
  const AreaView* upgrade = CheapestAffordable(w.upgrades, w.gold);
  const OfferView* offer = CheapestOffer(w);
  const long long smaller =
      std::min(upgrade ? upgrade->rest : kNoPrice, offer ? offer->price : kNoPrice);
  if (const AreaView* next = CheapestAffordable(w.unlocks, kNoPrice);
      next && static_cast<double>(next->rest) <= kSaveFactor * static_cast<double>(smaller))
    upgrade = nullptr, offer = nullptr;
  if (upgrade) return Pay(w, *upgrade, "upgrade ");
  if (const OfferView* o = offer; o && w.time >= nextStationVisit_) {
    nextStationVisit_ = w.time + kStationGap;
    stationTarget_ = o->station;
    stationLeaveTime_ = w.time + kStationWalk;
    stationOpen_ = false;
    stationTaps_ = 0;
    return AtStation(w);
  }
  // Bundles within the pick-up's reach come by themselves.
  const glm::vec3* nearest = nullptr;
  for (const auto& m : w.money)
    if (FlatDistance(m, w.player) > kPickupReach &&
        (!nearest || FlatDistance(m, w.player) < FlatDistance(*nearest, w.player)))
      nearest = &m;
  if (nearest) return WalkTo(*nearest, "money");
  return Carry(w);
}

Intent Planner::Pay(const WorldView& w, const AreaView& area, const char* what) {
  const std::string label = what + area.name;
  // A pad drains the gold of a player who walks onto it; one that has not started (it was
  // switched on under a standing player) is left and entered again.
  const bool on = FlatDistance(area.position, w.player) < kNear;
  if (!on || w.gold != payGold_ || label != payingFor_) {
    payGold_ = w.gold;
    payingFor_ = label;
    paySince_ = w.time;
  } else if (w.time - paySince_ > kStallSeconds && w.time >= stepOffUntil_) {
    stepOffUntil_ = w.time + kStepOffSeconds;
  }
  if (w.time < stepOffUntil_) {
    paySince_ = w.time;
    return WalkTo(area.position + glm::vec3(0.0f, 0.0f, -kStepOff - 1.0f), label);
  }
  return WalkTo(area.position, label);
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
  // Everything the gold covers, a bounded number of presses a visit: a press the game does not
  // take must not hold the player here for good.
  for (const char* name : kStationButtons)
    if (const ButtonView* b = w.Button(name);
        b && Affordable(w, stationTarget_, name) && stationTaps_ < kStationTaps) {
      ++stationTaps_;
      stationLeaveTime_ = w.time + kStationWait;
      return TapButton(*b, "buy");
    }
  stationTarget_.clear();  // nothing more the gold covers here
  return Carry(w);
}

Planner::Job Planner::NextJob(const WorldView& w, const MachineView*& m) const {
  const int parts = Count(w, "Parts"), boxes = Count(w, "Boxes");
  const int free = std::max(0, w.capacity - static_cast<int>(w.carrying.size()));
  // Room left in the next machines once the goods in hand are in: taking more than that would
  // leave goods in hand that nothing accepts, and full hands of them stop the chain.
  const int partsRoom = Room(w, "Package") - parts;
  const int boxRoom = Room(w, "Truck") - boxes;
  if (boxes > 0 && (m = Nearest(w, Accepts("Truck"), true))) return Job::BringBoxes;
  if (parts > 0 && (m = Nearest(w, Accepts("Package"), true))) return Job::BringParts;
  // Boxes come first: a full box stack stops its machine, and boxes are what the truck pays for.
  if (free > 0 && boxRoom > 0 && (m = Nearest(w, Offers("Package"), false))) return Job::TakeBoxes;
  if (free > 0 && partsRoom > 0 && (m = Nearest(w, Offers("Part"), false))) return Job::TakeParts;
  m = nullptr;
  return Job::None;
}

bool Planner::JobDone(const WorldView& w, const MachineView* m) const {
  if (!m) return true;
  const int parts = Count(w, "Parts"), boxes = Count(w, "Boxes");
  const bool full = static_cast<int>(w.carrying.size()) >= w.capacity;
  const bool stalled = w.time - gainTime_ > kStallSeconds;
  switch (job_) {
    case Job::BringBoxes:
      return boxes == 0 || m->input >= m->maxInput;
    case Job::BringParts:
      return parts == 0 || m->input >= m->maxInput;
    // A taking job ends with full hands, with as many goods as the next machines take, or
    // when the stack gives nothing (empty, or its taking ended with goods already in hand).
    case Job::TakeBoxes:
      return full || boxes >= Room(w, "Truck") || (m->output == 0 && (boxes == 0 || stalled)) ||
             (stalled && boxes > 0);
    case Job::TakeParts:
      return full || parts >= Room(w, "Package") || (m->output == 0 && (parts == 0 || stalled)) ||
             (stalled && parts > 0);
    case Job::None:
      return true;
  }
  return true;
}

Intent Planner::Carry(const WorldView& w) {
  if (w.carrying.size() != carried_) {
    carried_ = w.carrying.size();
    gainTime_ = w.time;
  }
  if (w.levelId != jobLevel_) {  // machines of the next level may share the old names
    jobLevel_ = w.levelId;
    job_ = Job::None;
  }
  const MachineView* m = nullptr;
  for (const auto& machine : w.machines)
    if (machine.name == jobMachine_) m = &machine;
  if (job_ == Job::None || JobDone(w, m)) {
    job_ = NextJob(w, m);
    jobMachine_ = m ? m->name : std::string();
    gainTime_ = w.time;
  }
  switch (job_) {
    case Job::BringBoxes:
    case Job::BringParts:
      return WalkTo(*m->inputArea, "carry to " + m->name);
    case Job::TakeBoxes:
      return Fetch(w, *m, "Boxes");
    case Job::TakeParts:
      return Fetch(w, *m, "Parts");
    case Job::None:
      break;
  }
  // Nothing to move: wait where the next boxes appear.
  if (const MachineView* p = Nearest(
          w, [](const MachineView& p) { return p.type == "Package" && p.outputArea.has_value(); },
          false))
    return WalkTo(*p->outputArea, "wait at " + p->name);
  return Intent{};
}

Intent Planner::Fetch(const WorldView& w, const MachineView& source, const char* kind) {
  const glm::vec3 at = *source.outputArea;
  // Goods join the hands while the player stands in the area; a stack that stopped giving
  // (its taking ended) is entered again after a step off it.
  if (FlatDistance(at, w.player) < kNear && w.time - gainTime_ > kStallSeconds &&
      w.time >= stepOffUntil_)
    stepOffUntil_ = w.time + kStepOffSeconds;
  if (w.time < stepOffUntil_) {
    gainTime_ = w.time;
    return WalkTo(at + glm::vec3(0.0f, 0.0f, -kStepOff),
                  std::string("take ") + kind + " from " + source.name);
  }
  return WalkTo(at, std::string("take ") + kind + " from " + source.name);
}

std::vector<Box2> Planner::KeepOff(const WorldView& w, glm::vec3 goal) const {
  std::vector<Box2> out;
  auto add = [&](glm::vec3 centre, float half) {
    const Box2 b{{centre.x - half, centre.z - half}, {centre.x + half, centre.z + half}};
    if (!b.Contains({goal.x, goal.z})) out.push_back(b);
  };
  const int boxRoom = Room(w, "Truck") - Count(w, "Boxes");
  for (const auto& m : w.machines) {
    if (!m.outputArea) continue;
    if (m.type == "Part" || (m.type == "Package" && boxRoom <= 0))
      add(*m.outputArea, kStackKeepOff);
  }
  for (const auto& a : w.unlocks)
    if (!a.done) add(a.position, kUnlockKeepOff);
  for (const auto& a : w.upgrades)
    if (!a.done) add(a.position, kUpgradeKeepOff);
  return out;
}

}  // namespace app::autoplay
