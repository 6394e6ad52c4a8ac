#include "game/flow/level_reload.h"

#include <algorithm>

#include "engine/core/destroy.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "game/flow/game_manager.h"
#include "game/gameplay/carry/collector.h"
#include "game/gameplay/carry/player.h"
#include "game/gameplay/carry/player_move2.h"
#include "game/gameplay/economy/gold_manager.h"
#include "game/gameplay/economy/producer_upgrade_area.h"
#include "game/gameplay/economy/unlock_area.h"
#include "game/gameplay/production/collectable_item.h"
#include "game/gameplay/production/producer.h"

namespace game {
namespace {

const std::int32_t* Find(const std::vector<std::pair<std::string, std::int32_t>>& list, const std::string& name) {
  for (const auto& [key, value] : list)
    if (key == name) return &value;
  return nullptr;
}

void KeepPlayer(LevelKeep& keep) {
  GameManager* gm = GameManager::Instance();
  Player* player = gm ? gm->GetPlayer() : nullptr;
  if (!player) return;
  keep.hasPlayer = true;
  keep.playerPosition = player->transform()->position();
  keep.playerRotation = player->transform()->rotation();
  if (const Collector* hand = player->GetCollector()) {
    keep.capacityLevel = hand->CollectorLevel();
    for (const auto& good : hand->CollectedItemList())
      if (const CollectableItem* item = good ? good->GetComponent<CollectableItem>() : nullptr)
        keep.carried.push_back(item->CollectableItemType());
  }
  if (const PlayerMove2* move = player->PlayerMove()) keep.speedLevel = move->MoveLevel();
}

void KeepEconomy(LevelKeep& keep) {
  GameManager* gm = GameManager::Instance();
  if (const GoldManager* gold = gm ? gm->GetGoldManager() : nullptr)
    keep.gold = gold->NowMoney() + gold->FlyingCount() * gold->CashValue();
  for (const UnlockArea* area : engine::FindObjectsOfType<UnlockArea>(true)) {
    const std::string& name = area->gameObject()->name();
    if (area->IsUnlocked()) {
      keep.unlocked.push_back(name);
    } else if (area->RestGoldForUnlock() < area->GoldForUnlock()) {
      keep.paidIntoUnlocks.emplace_back(name, area->GoldForUnlock() - area->RestGoldForUnlock());
    }
  }
  for (const Producer* machine : engine::FindObjectsOfType<Producer>(true))
    if (machine->NowLevel() > 0) keep.machineLevels.emplace_back(machine->gameObject()->name(), machine->NowLevel());
}

// The template of the goods of `kind`: the finished good of a machine that makes them.
engine::GameObject* TemplateOf(ECollectableItemType kind) {
  for (Producer* machine : engine::FindObjectsOfType<Producer>(true))
    if (machine->OutputItemType() == kind && machine->finalPart) return machine->finalPart.Get();
  return nullptr;
}

}  // namespace

LevelKeep KeepRunningLevel() {
  LevelKeep keep;
  if (!GameManager::Instance()) return keep;
  KeepPlayer(keep);
  KeepEconomy(keep);
  return keep;
}

std::string ReloadLevelInPlace() {
  GameManager* gm = GameManager::Instance();
  engine::Scene* level = gm ? gm->gameObject()->scene() : nullptr;
  if (!level || !level->isLoaded()) return "no level is running";
  LevelKeep keep = KeepRunningLevel();
  const std::string file = level->path().empty() ? level->name() : level->path();
  engine::SceneLoadResult fresh = engine::Scenes().ReplaceScene(level, file);
  if (!fresh) return fresh.error;
  // Placed at once, so the first physics step of the new level meets the player where it was.
  GameManager* now = GameManager::Instance();
  if (Player* player = now ? now->GetPlayer() : nullptr; player && keep.hasPlayer) {
    player->transform()->SetPosition(keep.playerPosition);
    player->transform()->SetRotation(keep.playerRotation);
  }
  engine::GameObject* holder = engine::GameObject::CreateIn(fresh.scene, "LevelRestorer");
  holder->AddComponent<LevelRestorer>()->keep = std::move(keep);
  engine::Debug::Log("<color=green>关卡已重新载入</color>");
  return {};
}

void LevelRestorer::Start() {
  StartCoroutine(Restore());
}

engine::Routine LevelRestorer::Restore() {
  RestoreUnlocks();
  RestorePlayer();
  RestoreCarried();
  if (GoldManager* gold = GameManager::CurrentGold(); gold && gold->NowMoney() != keep.gold)
    gold->SetNowMoney(keep.gold);
  // Machines switched on above run their own start first.
  co_await engine::NextFrame();
  RestoreMachines();
  engine::Destroy(gameObject());
}

void LevelRestorer::RestoreUnlocks() const {
  for (UnlockArea* area : engine::FindObjectsOfType<UnlockArea>(true)) {
    const std::string& name = area->gameObject()->name();
    const bool done = std::find(keep.unlocked.begin(), keep.unlocked.end(), name) != keep.unlocked.end();
    const std::int32_t* paid = Find(keep.paidIntoUnlocks, name);
    if (!done && !paid) continue;
    const std::int32_t rest = done ? 0 : std::max(area->GoldForUnlock() - *paid, 0);
    area->SetRestGoldForUnlock(rest);
    if (rest == 0) {
      area->RestoreUnlocked();
    } else {
      area->RefreshUnlockText();
    }
  }
}

void LevelRestorer::RestorePlayer() const {
  GameManager* gm = GameManager::Instance();
  Player* player = gm ? gm->GetPlayer() : nullptr;
  if (!player) return;
  if (PlayerMove2* move = player->GetComponent<PlayerMove2>())
    move->SetMoveLevel(std::min(keep.speedLevel, move->MaxLevel()));
  if (Collector* hand = player->GetComponent<Collector>())
    hand->SetCollectorLevel(std::min(keep.capacityLevel, hand->MaxLevel()));
}

void LevelRestorer::RestoreMachines() const {
  for (ProducerUpgradeArea* area : engine::FindObjectsOfType<ProducerUpgradeArea>(true)) {
    Producer* machine = area->GetProducer();
    const std::int32_t* level = machine ? Find(keep.machineLevels, machine->gameObject()->name()) : nullptr;
    if (!level) continue;
    while (machine->NowLevel() < *level && !machine->IsFullLevel()) machine->UpgradeProducer();
    area->Arm();
  }
}

void LevelRestorer::RestoreCarried() const {
  GameManager* gm = GameManager::Instance();
  Player* player = gm ? gm->GetPlayer() : nullptr;
  Collector* hand = player ? player->GetComponent<Collector>() : nullptr;
  if (!hand) return;
  for (ECollectableItemType kind : keep.carried) {
    if (hand->IsHandFull()) break;
    engine::GameObject* templ = TemplateOf(kind);
    if (!templ) continue;
    const engine::Transform* at = hand->CollectedItemParent() ? hand->CollectedItemParent() : player->transform();
    engine::GameObject* good = engine::Instantiate(templ, at->position(), templ->transform()->rotation());
    good->SetActive(true);
    hand->OnCollect(good);
  }
}

}  // namespace game
