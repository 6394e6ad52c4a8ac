#include "game/gameplay/production/production_state.h"

#include "engine/core/find.h"
#include "game/gameplay/production/producer.h"

namespace game {
namespace {
nlohmann::ordered_json Position(const glm::vec3& p) {
  return nlohmann::ordered_json::array({p.x, p.y, p.z});
}
}  // namespace

void AppendProductionState(nlohmann::ordered_json& line) {
  auto producers = engine::FindObjectsOfType<Producer>();
  if (producers.empty()) return;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (Producer* p : producers) {
    nlohmann::ordered_json entry;
    entry["name"] = p->gameObject()->name();
    entry["type"] = std::string(ToString(p->ProducerType()));
    entry["inputArea"] =
        p->inputArea ? Position(p->inputArea->transform()->position()) : nlohmann::ordered_json();
    entry["outputArea"] =
        p->outputArea ? Position(p->outputArea->transform()->position()) : nlohmann::ordered_json();
    // A machine with no area on a side has no counters there (a parts machine takes no input,
    // a truck stacks no output): those keys are left out rather than reported as zero.
    if (p->inputArea) entry["input"] = p->NowInputAreaCount();
    if (p->outputArea) entry["output"] = p->NowOutputAreaCount();
    if (p->inputArea) entry["maxInput"] = p->MaxInputAreaCount();
    if (p->outputArea) entry["maxOutput"] = p->MaxOutputAreaCount();
    entry["level"] = p->NowLevel();
    // The machine's own account since the level started (a parts machine takes nothing).
    entry["made"] = p->MadeCount();
    if (p->inputArea) entry["taken"] = p->TakenCount();
    list.push_back(entry);
  }
  line["producers"] = list;
}

}  // namespace game
