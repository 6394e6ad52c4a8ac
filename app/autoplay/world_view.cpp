/*
 * Turns one JSON state line into the plain values the bot decides on, and separately adds what the
 * upgrade stations sell. ParseWorld fills a fresh view from top to bottom and hands the larger
 * arrays to helpers. A section that is absent leaves the view's defaults, but an entry lacking a
 * key read with at() makes the parse throw. ReadStationOffers looks at the live objects instead of
 * the line and appends to the view it is given, so it comes after ParseWorld.
 */
#include "app/autoplay/world_view.h"

#include <limits>

#include "engine/core/find.h"
#include "game/gameplay/economy/director.h"
#include "game/gameplay/economy/hr.h"

namespace app::autoplay {
namespace {

using Json = nlohmann::ordered_json;

// A coordinate that is not a number is written as null; it reads back as NaN so the
// invariants see it.
float Coordinate(const Json& j) {
  return j.is_number() ? j.get<float>() : std::numeric_limits<float>::quiet_NaN();
}

// Needs an array of at least three elements, as at() throws on a shorter one.
glm::vec3 Vec3(const Json& j) {
  return {Coordinate(j.at(0)), Coordinate(j.at(1)), Coordinate(j.at(2))};
}

// An absent key and a null both mean no position here, while an array holding nulls still gives a
// point, with NaN in those places.
std::optional<glm::vec3> MaybeVec3(const Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return std::nullopt;
  return Vec3(*it);
}

// Handles null itself because the library's value() falls back only on an absent key and throws on
// a null one.
int IntOr(const Json& j, const char* key, int fallback) {
  auto it = j.find(key);
  return it == j.end() || it->is_null() ? fallback : it->get<int>();
}

std::vector<std::string> Kinds(const Json& j) {
  std::vector<std::string> out;
  for (const auto& k : j) out.push_back(k.get<std::string>());
  return out;
}

std::vector<AreaView> Areas(const Json& line, const char* key) {
  std::vector<AreaView> out;
  auto it = line.find(key);
  if (it == line.end()) return out;
  for (const auto& a : *it) {
    AreaView v;
    v.name = a.at("name").get<std::string>();
    v.position = Vec3(a.at("position"));
    v.price = a.value("price", 0LL);
    v.rest = a.value("rest", 0LL);
    // One flag serves both kinds of entry: areas report "done", stations report "shown", and
    // either sets it.
    v.done = a.value("done", false) || a.value("shown", false);
    out.push_back(std::move(v));
  }
  return out;
}

void ParseMachines(const Json& line, WorldView& w) {
  auto it = line.find("producers");
  if (it == line.end()) return;
  for (const auto& p : *it) {
    MachineView m;
    m.name = p.at("name").get<std::string>();
    m.type = p.at("type").get<std::string>();
    m.inputArea = MaybeVec3(p, "inputArea");
    m.outputArea = MaybeVec3(p, "outputArea");
    m.input = IntOr(p, "input", 0);
    m.output = IntOr(p, "output", 0);
    m.maxInput = IntOr(p, "maxInput", 0);
    m.maxOutput = IntOr(p, "maxOutput", 0);
    m.level = IntOr(p, "level", 0);
    m.made = p.value("made", 0LL);
    m.taken = p.value("taken", 0LL);
    w.machines.push_back(std::move(m));
  }
}

void ParseButtons(const Json& line, WorldView& w) {
  auto it = line.find("buttons");
  if (it == line.end()) return;
  for (const auto& b : *it) {
    ButtonView v;
    v.name = b.at("name").get<std::string>();
    const auto& r = b.at("rect");
    // The rect holds the left and lower edges, then width and height: [100, 40, 60, 20] gives the
    // center (130, 50).
    v.center = {r.at(0).get<float>() + r.at(2).get<float>() / 2,
                r.at(1).get<float>() + r.at(3).get<float>() / 2};
    v.interactable = b.value("interactable", false);
    // A null label is skipped and stays empty, where get<std::string>() would throw.
    if (b.contains("label") && b["label"].is_string()) v.label = b["label"].get<std::string>();
    w.buttons.push_back(std::move(v));
  }
}

}  // namespace

// Passes over a disabled button, so a later one of the same name can still be found. The pointer
// leads into `buttons` and is good only while that vector is unchanged.
const ButtonView* WorldView::Button(const std::string& name) const {
  for (const auto& b : buttons)
    if (b.name == name && b.interactable) return &b;
  return nullptr;
}

WorldView ParseWorld(const Json& line) {
  WorldView w;
  // The type of each default is also the type read: 0LL keeps gold in 64 bits where a plain 0
  // would narrow it to int.
  w.frame = line.value("frame", std::uint64_t{0});
  w.time = line.value("time", 0.0);
  w.gold = line.value("gold", 0LL);
  w.cashed = line.value("cashed", 0LL);
  // Without a player the position stays at the origin, so `hasPlayer` has to be checked before
  // using it.
  if (auto p = line.find("player"); p != line.end()) {
    w.hasPlayer = true;
    w.player = Vec3(p->at("position"));
    if (p->contains("carrying")) w.carrying = Kinds(p->at("carrying"));
    w.capacity = IntOr(*p, "capacity", 0);
  }
  ParseMachines(line, w);
  if (auto m = line.find("money"); m != line.end())
    for (const auto& pos : *m) w.money.push_back(Vec3(pos));
  if (auto ws = line.find("workers"); ws != line.end())
    for (const auto& wk : *ws) w.workers.push_back(Vec3(wk.at("position")));
  w.unlocks = Areas(line, "unlockAreas");
  w.upgrades = Areas(line, "upgradeAreas");
  w.stations = Areas(line, "stations");
  ParseButtons(line, w);
  if (auto g = line.find("gameState"); g != line.end() && g->is_string())
    w.gameState = g->get<std::string>();
  // dump() gives JSON text: the number 3 becomes 3, while a string ID would keep its quotes.
  if (auto l = line.find("level"); l != line.end() && l->is_object() && l->contains("ID"))
    w.levelId = l->at("ID").dump();
  return w;
}

void ReadStationOffers(WorldView& w) {
  auto offer = [&](const engine::GameObject* station, const char* button, bool full,
                   long long price) {
    // A full track adds nothing, so a missing offer means there is no further level to buy.
    // Existing offers are kept: a second call on one view would list them twice.
    if (!full) w.offers.push_back({station->name(), button, price});
  };
  for (const game::HR* hr : engine::FindObjectsOfType<game::HR>()) {
    offer(hr->gameObject(), "Hire", hr->IsFullWorker(), hr->RestGoldForHire());
    offer(hr->gameObject(), "Capacity", hr->IsFullCapacity(), hr->RestGoldForCapacity());
    offer(hr->gameObject(), "Speed", hr->IsFullSpeed(), hr->RestGoldForSpeed());
  }
  for (const game::Director* d : engine::FindObjectsOfType<game::Director>()) {
    offer(d->gameObject(), "Capacity", d->IsFullCapacity(), d->RestGoldForCapacity());
    offer(d->gameObject(), "Speed", d->IsFullSpeed(), d->RestGoldForSpeed());
  }
}

}  // namespace app::autoplay
