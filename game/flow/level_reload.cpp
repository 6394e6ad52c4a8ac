/*
 * Swaps the running level for a fresh read of its file without losing the player's state.
 * KeepRunningLevel first copies that state into a plain LevelKeep, which holds no pointers into
 * the old scene. After the swap the player is placed at once, and the rest travels on a
 * LevelRestorer in the new scene, whose coroutine applies it over two frames. Purchases go through
 * the same capture and restore functions as the save.
 */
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
#include "game/flow/level_progress.h"
#include "game/gameplay/carry/collector.h"
#include "game/gameplay/carry/player.h"
#include "game/gameplay/economy/gold_manager.h"
#include "game/gameplay/economy/unlock_area.h"
#include "game/gameplay/production/collectable_item.h"
#include "game/gameplay/production/producer.h"

namespace game {
namespace {

void KeepPlayer(LevelKeep& keep) {
  GameManager* gm = GameManager::Instance();
  Player* player = gm ? gm->GetPlayer() : nullptr;
  if (!player) return;
  keep.hasPlayer = true;
  keep.playerPosition = player->transform()->position();
  keep.playerRotation = player->transform()->rotation();
  // Kinds are kept instead of the objects, which belong to the old scene; a good without a
  // CollectableItem is skipped.
  if (const Collector* hand = player->GetCollector())
    for (const auto& good : hand->CollectedItemList())
      if (const CollectableItem* item = good ? good->GetComponent<CollectableItem>() : nullptr)
        keep.carried.push_back(item->CollectableItemType());
}

void KeepEconomy(LevelKeep& keep) {
  GameManager* gm = GameManager::Instance();
  // Icons in flight are money not yet counted: 500 on the counter with 3 icons worth 10 each is
  // kept as 530.
  if (const GoldManager* gold = gm ? gm->GetGoldManager() : nullptr)
    keep.gold = gold->NowMoney() + gold->FlyingCount() * gold->CashValue();
  CaptureLevelProgress(keep.purchases);
  // Notes just the locked areas with something paid in. A price of 100 with 30 left gives 70 paid,
  // a figure that still holds when the price changes.
  for (const UnlockArea* area : engine::FindObjectsOfType<UnlockArea>(true))
    if (!area->IsUnlocked() && area->RestGoldForUnlock() < area->GoldForUnlock())
      keep.paidIntoUnlocks.emplace_back(ScenePath(*area->gameObject()),
                                        area->GoldForUnlock() - area->RestGoldForUnlock());
}

// The template of the goods of `kind`: the finished good of a machine that makes them.
engine::GameObject* TemplateOf(ECollectableItemType kind) {
  // Hidden machines are searched too, as the goods in hand may come from one that is not switched
  // on yet.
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
  // Path and keep are both taken before the swap, because the old scene's objects can't be relied
  // on afterwards.
  const std::string file = level->path().empty() ? level->name() : level->path();
  engine::Result<engine::Scene*> fresh = engine::Scenes().ReplaceScene(level, file);
  if (!fresh) return fresh.error();
  // Placed at once, so the first physics step of the new level meets the player where it was.
  GameManager* now = GameManager::Instance();
  if (Player* player = now ? now->GetPlayer() : nullptr; player && keep.hasPlayer) {
    player->transform()->SetPosition(keep.playerPosition);
    player->transform()->SetRotation(keep.playerRotation);
  }
  // Created in the new scene, so the restorer goes away with that scene if it is unloaded before
  // finishing.
  engine::GameObject* holder = engine::GameObject::CreateIn(*fresh, "LevelRestorer");
  holder->AddComponent<LevelRestorer>()->keep = std::move(keep);
  engine::Debug::Log("<color=green>关卡已重新载入</color>");
  return {};
}

void LevelRestorer::Start() {
  StartCoroutine(Restore());
}

// Repricing must come first, since RestoreUnlockAreas reads the entries it changes. The purchases
// wait a frame, and the holder is destroyed last because it owns the keep being read.
engine::Routine LevelRestorer::Restore() {
  RepriceOpenUnlocks();
  RestoreUnlockAreas(keep.purchases);
  RestoreCarried();
  if (GoldManager* gold = GameManager::CurrentGold(); gold && gold->NowMoney() != keep.gold)
    gold->SetNowMoney(keep.gold);
  // Machines switched on above run their own start first.
  co_await engine::NextFrame();
  RestorePurchases(keep.purchases);
  engine::Destroy(gameObject());
}

void LevelRestorer::RepriceOpenUnlocks() {
  for (const UnlockArea* area : engine::FindObjectsOfType<UnlockArea>(true)) {
    const std::string path = ScenePath(*area->gameObject());
    for (auto& [openPath, paid] : keep.paidIntoUnlocks) {
      if (openPath != path) continue;
      for (ObjUnlockProgress& saved : keep.purchases.unlockAreas) {
        if (saved.path != path || saved.done) continue;
        // With 70 paid, a new price of 120 leaves 50 to pay. A new price of 60 leaves 0 and marks
        // the area done, so the restore opens it.
        saved.rest = std::max(area->GoldForUnlock() - paid, 0);
        saved.done = saved.rest == 0;
      }
    }
  }
}

void LevelRestorer::RestoreCarried() const {
  GameManager* gm = GameManager::Instance();
  Player* player = gm ? gm->GetPlayer() : nullptr;
  Collector* hand = player ? player->GetComponent<Collector>() : nullptr;
  if (!hand) return;
  // The list runs bottom first, so collecting in this order rebuilds the stack as it was. A full
  // hand ends the loop, while a kind that no machine makes any more is passed over.
  for (ECollectableItemType kind : keep.carried) {
    if (hand->IsHandFull()) break;
    engine::GameObject* templ = TemplateOf(kind);
    if (!templ) continue;
    const engine::Transform* at = hand->CollectedItemParent() ? hand->CollectedItemParent() : player->transform();
    engine::GameObject* good = engine::Instantiate(templ, at->position(), templ->transform()->rotation());
    // Switched on explicitly, in case the template itself is inactive.
    good->SetActive(true);
    hand->OnCollect(good);
  }
}

}  // namespace game
