/*
 * Tests one frame's facts rule by rule and hands back the first that fails, so the order in Check
 * decides which rule is named when several are broken. Gold is also compared with the value kept
 * from the frame before, so frames must come in playing order. Positions are held to the floor
 * last given to SetFloor. CheckSave stands apart: it reads the stored copies back and sets them
 * against the record in memory.
 */
#include "app/autoplay/invariants.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "app/autoplay/goods_ledger.h"
#include "engine/assets/save_package.h"
#include "game/save/game_saver.h"
#include "game/save/game_saver_constant.h"
#include "game/save/obj_player.h"

namespace app::autoplay {
namespace {

// Metres a position may lie past the floor's edge (a body pressed against the wall).
constexpr float kFloorMargin = 0.5f;
// Heights between which anything on the floor stays: below, it fell through; above, it flew off
// (bundles thrown by a truck rise about three metres).
constexpr float kLowest = -1.0f, kHighest = 30.0f;

bool Finite(glm::vec3 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

std::string Describe(const std::string& name, glm::vec3 p) {
  return name + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
         std::to_string(p.z) + ")";
}

std::string Counts(const MachineFacts& m) {
  return m.name + ": input counter " + std::to_string(m.inputCount) + ", goods " +
         std::to_string(m.inputGoods) + "; output counter " + std::to_string(m.outputCount) +
         ", goods " + std::to_string(m.outputGoods);
}

}  // namespace

std::optional<Broken> Invariants::Check(const WorldFacts& f) {
  if (!f.inLevel) {
    // Zero disarms the fall test below, so gold is not compared across a stay outside the level.
    lastGold_ = 0;
  } else {
    if (f.gold < 0 || f.gold > std::numeric_limits<std::int32_t>::max())
      return Broken{f.frame, "gold",
                    "gold " + std::to_string(f.gold) + " (was " + std::to_string(lastGold_) + ")"};
    // A wrap shows as a fall from near the top of the counter.
    if (lastGold_ > std::numeric_limits<std::int32_t>::max() / 2 && f.gold < lastGold_ / 4)
      return Broken{
          // With 2,000,000,000 before, 400,000,000 is under the quarter of 500,000,000 and is
          // reported, while 600,000,000 passes as spending.
          f.frame, "gold",
          "gold fell from " + std::to_string(lastGold_) + " to " + std::to_string(f.gold)};
    lastGold_ = f.gold;
  }
  if (auto broken = CheckMachines(f)) return broken;
  if (auto broken = CheckLedger(f)) return broken;
  if (auto broken = workers_.Check(f)) return broken;
  // A negative capacity counts as zero, so a single good in hand then breaks the rule.
  for (const auto& c : f.carriers)
    if (static_cast<int>(c.carriedIds.size()) > std::max(c.capacity, 0))
      return Broken{f.frame, "carrying",
                    c.name + " carries " + std::to_string(c.carriedIds.size()) + " of " +
                        std::to_string(c.capacity)};
  if (f.liveObjects > kMaxObjects)
    return Broken{f.frame, "objects",
                  std::to_string(f.liveObjects) + " live objects (at most " +
                      std::to_string(kMaxObjects) + ")"};
  return CheckPositions(f);
}

std::optional<Broken> Invariants::CheckMachines(const WorldFacts& f) const {
  // Indexed by good id, so that each stacked good below costs one lookup instead of a search
  // through the hands.
  std::unordered_map<std::uint64_t, const CarrierFacts*> carried;
  for (const auto& c : f.carriers)
    for (std::uint64_t id : c.carriedIds) carried.emplace(id, &c);
  for (const auto& m : f.machines) {
    // Counters count the goods present plus those in flight, and both are on the lists.
    if (m.inputCount != m.inputGoods || m.outputCount != m.outputGoods || m.inputCount < 0 ||
        m.outputCount < 0)
      return Broken{f.frame, "counters", Counts(m)};
    for (std::uint64_t id : m.stackedIds)
      if (auto it = carried.find(id); it != carried.end())
        return Broken{f.frame, "carried and stacked",
                      "good " + std::to_string(id >> 32) + " is on " + m.name +
                          "'s stack and in the hands of " + it->second->name};
  }
  return std::nullopt;
}

std::optional<Broken> Invariants::CheckPositions(const WorldFacts& f) const {
  // Finiteness comes first because comparisons with NaN are false, so a NaN would slip through the
  // range tests after it.
  auto outside = [&](glm::vec3 p) {
    if (!Finite(p) || p.y < kLowest || p.y > kHighest) return true;
    if (!floor_) return false;
    // The floor box is flat: its y is the world's z. With max.x at 10, a body at 10.4 is in and
    // one at 10.6 is out.
    return p.x < floor_->min.x - kFloorMargin || p.x > floor_->max.x + kFloorMargin ||
           p.z < floor_->min.y - kFloorMargin || p.z > floor_->max.y + kFloorMargin;
  };
  for (const auto& c : f.carriers)
    if (outside(c.position)) return Broken{f.frame, "position", Describe(c.name, c.position)};
  for (const auto& m : f.money)
    if (outside(m)) return Broken{f.frame, "position", Describe("money bundle", m)};
  return std::nullopt;
}

std::optional<Broken> Invariants::CheckSave(std::uint64_t frame) const {
  nlohmann::ordered_json live;
  game::WriteSaveFields(live, game::GameSaver::Instance().Record());
  for (const std::string* id :
       {&game::GameSaverConstant::g_identifier, &game::GameSaverConstant::g_identifierBackUp}) {
    const engine::SaveLoad<game::ObjPlayer> loaded =
        engine::SavePackage::Load<game::ObjPlayer>(*id);
    // Two failures are told apart: the load itself failed and carries an error, or it succeeded
    // but held no record.
    if (!loaded || !loaded->has_value())
      return Broken{frame, "save",
                    *id + (loaded ? std::string(": no copy was written")
                                  : ": does not load: " + loaded.error())};
    nlohmann::ordered_json back;
    game::WriteSaveFields(back, **loaded);
    // Both sides were written by WriteSaveFields, so they compare in the same form; differences
    // outside the levels are ignored.
    if (back["levels"] != live["levels"])
      return Broken{
          frame, "save",
          *id + ": levels " + back["levels"].dump() + ", the game holds " + live["levels"].dump()};
  }
  return std::nullopt;
}

}  // namespace app::autoplay
