#include "app/autoplay/fault_plant.h"

#include <limits>

#include "app/autoplay/invariants.h"
#include "engine/core/destroy.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/system/files.h"
#include "game/flow/game_manager.h"
#include "game/gameplay/carry/collector.h"
#include "game/gameplay/carry/player.h"
#include "game/gameplay/production/package_producer.h"
#include "game/gameplay/production/producer_manager.h"
#include "game/save/game_saver_storage.h"

namespace app::autoplay {
namespace {

constexpr double kPlantAfter =
    8.0;  // seconds of play first, so the level is under way (goods in hand)

game::Producer* FirstMachine() {
  game::GameManager* gm = game::GameManager::Instance();
  game::ProducerManager* pm = gm ? gm->GetProducerManager() : nullptr;
  if (!pm || pm->PackageProducersList().empty()) return nullptr;
  return pm->PackageProducersList().front().Get();
}

engine::Transform* PlayerTransform() {
  game::GameManager* gm = game::GameManager::Instance();
  game::Player* player = gm ? gm->GetPlayer() : nullptr;
  return player ? player->transform() : nullptr;
}

}  // namespace

std::optional<Fault> FaultNamed(const std::string& name) {
  if (name == "counters") return Fault::Counters;
  if (name == "carried") return Fault::CarriedAndStacked;
  if (name == "goods") return Fault::Goods;
  if (name == "objects") return Fault::Objects;
  if (name == "nan") return Fault::Position;
  if (name == "floor") return Fault::Floor;
  if (name == "save") return Fault::Save;
  if (name == "quick-pass") return Fault::QuickPass;
  return std::nullopt;
}

bool FaultPlanter::AfterStep(const WorldView& w, const Box2& floor) {
  if (planted_ || fault_ == Fault::None || fault_ == Fault::QuickPass) return false;
  if (fault_ == Fault::Save) {
    // The pass has written both copies before the next level is prepared: spoil the main one.
    if (w.gameState == "GameWin") passed_ = true;
    if (!passed_ || w.gameState != "GamePrepare") return false;
    // Through the files door, as every write to the data folder goes.
    (void)engine::Files::WriteAtomically(game::GameSaverStorage::Instance().GetSaveDataPath(),
                                         "not a save");
    return planted_ = true;
  }
  if (w.gameState != "GamePlaying" || w.time < kPlantAfter) return false;
  game::Producer* machine = FirstMachine();
  engine::Transform* player = PlayerTransform();
  if (!machine || !player) return false;
  switch (fault_) {
    case Fault::Counters:
      machine->SetNowOutputAreaCount(machine->NowOutputAreaCount() + 1);
      break;
    case Fault::CarriedAndStacked: {
      // A good in the player's hands also listed (and counted) on a machine's stack.
      game::Player* p = game::GameManager::Instance()->GetPlayer();
      game::Collector* hands = p->GetCollector();
      if (!hands || hands->CollectedItemList().empty()) return false;
      machine->OutputAreaItemList().push_back(hands->CollectedItemList().back());
      machine->SetNowOutputAreaCount(machine->NowOutputAreaCount() + 1);
      break;
    }
    case Fault::Goods: {
      // A good that vanishes from a stack with its counter lowered: the counters still agree,
      // only the goods ledger misses it.
      game::Producer* holder = nullptr;
      for (game::Producer* p : engine::FindObjectsOfType<game::Producer>())
        if (!p->OutputAreaItemList().empty() && !holder) holder = p;
      if (!holder) return false;
      engine::Ref<engine::GameObject> good = holder->OutputAreaItemList().back();
      holder->OutputAreaItemList().pop_back();
      holder->SetNowOutputAreaCount(holder->NowOutputAreaCount() - 1);
      if (good) engine::Destroy(good.Get());
      break;
    }
    case Fault::Objects:
      for (std::size_t i = 0; i <= Invariants::kMaxObjects; ++i)
        engine::GameObject::Create("Planted");
      break;
    case Fault::Position: {
      const float nan = std::numeric_limits<float>::quiet_NaN();
      player->SetPosition({nan, 0.0f, nan});
      break;
    }
    case Fault::Floor:
      player->SetPosition({floor.max.x + 5.0f, 0.0f, 0.5f * (floor.min.y + floor.max.y)});
      break;
    case Fault::None:
    case Fault::Save:
    case Fault::QuickPass:
      break;
  }
  return planted_ = true;
}

}  // namespace app::autoplay
