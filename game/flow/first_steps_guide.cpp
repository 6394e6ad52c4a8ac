/*
 * Picks the next place a new player should walk to and points there with an arrow and a marker.
 * Start gathers the unlock areas and listens to them; one finished area sets finished_, which
 * nothing here clears, and Update then hides both objects and drops the target. Until then Update
 * counts frames, asks Decide for a fresh target_ when the count runs out, and hands the player's
 * current position to Place. The target may therefore be a few frames old while the arrow still
 * follows the player.
 */
#include "game/flow/first_steps_guide.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_manager.h"
#include "game/gameplay/carry/collector.h"
#include "game/gameplay/carry/player.h"
#include "game/gameplay/economy/gold_manager.h"
#include "game/gameplay/economy/unlock_area.h"
#include "game/gameplay/production/collectable_item.h"
#include "game/gameplay/production/package_producer.h"
#include "game/gameplay/production/parts_producer.h"
#include "game/gameplay/production/producer_manager.h"
#include "game/gameplay/production/truck_producer.h"

namespace game {
namespace {

// Leaves out y, so a place whose pivot sits higher does not count as farther: (0, 0, 0) to (3, 7,
// 4) is 5.
float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// What the player carries on top (the kind that decides where to go), or _NULL.
ECollectableItemType CarriedKind(const Collector& collector) {
  // Walks from the back of the list, the top of the stack, past empty references and objects
  // without a CollectableItem; the first real item decides, even when other kinds lie below it.
  const auto& items = collector.CollectedItemList();
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (const engine::GameObject* go = it->Get())
      if (const CollectableItem* item = go->GetComponent<CollectableItem>())
        return item->CollectableItemType();
  return ECollectableItemType::_NULL;
}

// The input area nearest to `from` among shown machines of a list that have room.
template <class List>
std::optional<glm::vec3> NearestInput(const List& machines, const glm::vec3& from) {
  std::optional<glm::vec3> best;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& ref : machines) {
    const Producer* machine = ref.Get();
    // Hidden and full machines are passed over. When that leaves none the result is empty, and
    // Update hides the guide until a later decision finds room.
    if (!machine || !machine->isActiveAndEnabled() || machine->IsInputAreaFull()) continue;
    const glm::vec3 at = machine->GetInputAreaPosition();
    if (const float d = FlatDistance(at, from); d < bestDistance) best = at, bestDistance = d;
  }
  return best;
}

// The output area of the shown parts machine holding the most parts (the nearest on a tie).
std::optional<glm::vec3> FullestOutput(const ProducerManager& producers, const glm::vec3& from) {
  std::optional<glm::vec3> best;
  // Starts below zero so that a shown machine with no parts yet still counts. With counts 3, 5, 5
  // at distances 2, 9, 4 the third wins: 5 beats 3, then the tie goes to the shorter distance.
  std::int32_t most = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& ref : producers.PartsProducersList()) {
    const Producer* machine = ref.Get();
    if (!machine || !machine->isActiveAndEnabled()) continue;
    const glm::vec3 at = machine->GetOutputAreaPosition();
    const std::int32_t count = machine->NowOutputAreaCount();
    const float d = FlatDistance(at, from);
    if (count > most || (count == most && d < bestDistance))
      best = at, most = count, bestDistance = d;
  }
  return best;
}

}  // namespace

void FirstStepsGuide::Start() {
  Show(false, false);
  // The level's unlock areas, shown and hidden, once: the first one done ends the guide (also
  // one put back done from the save).
  engine::Ref<FirstStepsGuide> self(this);
  for (UnlockArea* area : engine::FindObjectsOfType<UnlockArea>(true)) {
    areas_.emplace_back(area);
    if (area->IsUnlocked()) finished_ = true;
    // The listener holds a Ref and checks it when called, so an area that outlives the guide finds
    // nothing to set.
    area->onUnlocked.AddListener([self] {
      if (FirstStepsGuide* guide = self.Get()) guide->finished_ = true;
    });
  }
  if (finished_) Show(false, false);
}

std::optional<glm::vec3> FirstStepsGuide::Decide() {
  const GameManager* gm = GameManager::Instance();
  const Player* player = gm ? gm->GetPlayer() : nullptr;
  const Collector* collector = player ? player->GetCollector() : nullptr;
  const ProducerManager* producers = gm ? gm->GetProducerManager() : nullptr;
  if (!collector || !producers) return std::nullopt;
  const glm::vec3 at = player->transform()->position();
  const UnlockArea* cheapest = nullptr;
  for (const auto& ref : areas_) {
    const UnlockArea* area = ref.Get();
    if (area && area->isActiveAndEnabled() &&
        (!cheapest || area->RestGoldForUnlock() < cheapest->RestGoldForUnlock()))
      cheapest = area;
  }
  // A carried load comes before gold: with boxes or parts in hand the answer is a machine input or
  // nothing, and the unlock area is not considered.
  switch (CarriedKind(*collector)) {
    case ECollectableItemType::Boxes:
      return NearestInput(producers->TruckProducersList(), at);
    case ECollectableItemType::Parts:
      return NearestInput(producers->PackageProducersList(), at);
    default:
      break;
  }
  const GoldManager* gold = gm->GetGoldManager();
  if (cheapest && gold && gold->NowMoney() > 0) return cheapest->transform()->position();
  return FullestOutput(*producers, at);
}

void FirstStepsGuide::Update() {
  if (finished_) {
    Show(false, false);
    target_.reset();
    return;
  }
  // In the start-up flow the guide waits for play, as the player does.
  if (const GameController* controller = GameController::Existing();
      controller && !controller->IsPlaying()) {
    // The target and the frame count stay as they are while waiting, so the guide resumes where it
    // stopped.
    Show(false, false);
    return;
  }
  // The count starts at 0, so the first frame in play decides at once; it is then set to 6 and the
  // sixth frame after that decides again.
  if (--framesToDecide_ <= 0) {
    framesToDecide_ = decideEvery;
    target_ = Decide();
  }
  const GameManager* gm = GameManager::Instance();
  const Player* player = gm ? gm->GetPlayer() : nullptr;
  if (!target_ || !player) {
    Show(false, false);
    return;
  }
  Place(player->transform()->position());
}

// Needs target_ to be set; Update returns before this call when it is empty.
void FirstStepsGuide::Place(const glm::vec3& player) {
  const glm::vec3 target = *target_;
  const bool far = FlatDistance(player, target) > arriveDistance;
  Show(far, true);
  if (engine::GameObject* arrow = m_arrow.Get(); arrow && far) {
    // Runs only when the target is farther than arriveDistance, which keeps a zero-length vector
    // out of normalize. From (0, 0, 0) to (3, 0, 4) the distance is 5, the way is (0.6, 0, 0.8),
    // the arrow lands at (0.96, 0.05, 1.28) and its yaw is about 37 degrees, measured from +z
    // towards +x.
    const glm::vec3 way = glm::normalize(glm::vec3(target.x - player.x, 0.0f, target.z - player.z));
    arrow->transform()->SetPosition(
        {player.x + way.x * arrowDistance, 0.05f, player.z + way.z * arrowDistance});
    arrow->transform()->SetEulerAngles({0.0f, glm::degrees(std::atan2(way.x, way.z)), 0.0f});
  }
  if (engine::GameObject* marker = m_marker.Get()) {
    const float t = engine::Time::time();
    // The height is absolute and ignores the target's y: with the defaults the marker swings
    // between 1.2 and 1.6, one bob in about 2.1 seconds.
    marker->transform()->SetPosition(
        {target.x, markerHeight + bobHeight * std::sin(bobSpeed * t), target.z});
    marker->transform()->SetEulerAngles({0.0f, glm::degrees(t * 1.5f), 0.0f});
  }
}

void FirstStepsGuide::AppendState(nlohmann::ordered_json& line) {
  const FirstStepsGuide* guide = engine::FindObjectOfType<FirstStepsGuide>();
  if (!guide || guide->finished_) {
    line["guide"] = nullptr;
    return;
  }
  nlohmann::ordered_json target = nullptr;
  if (guide->target_) target = {guide->target_->x, guide->target_->y, guide->target_->z};
  const engine::GameObject* arrow = guide->m_arrow.Get();
  line["guide"] = {{"target", target}, {"arrow", arrow && arrow->activeInHierarchy()}};
}

void FirstStepsGuide::Show(bool arrow, bool marker) {
  // Called every frame, so SetActive is reached only when the wanted state differs from the
  // present one.
  if (engine::GameObject* a = m_arrow.Get(); a && a->activeSelf() != arrow) a->SetActive(arrow);
  if (engine::GameObject* m = m_marker.Get(); m && m->activeSelf() != marker) m->SetActive(marker);
}

}  // namespace game
