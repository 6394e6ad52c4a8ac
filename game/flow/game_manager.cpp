/*
 * Gives the level scene one place to reach its managers and records whether the scene was entered
 * through the start-up flow. Awake registers the object with the run, looks up the managers,
 * passes the navigation settings on and then checks the entry path. The settings step reads the
 * nav manager found by the look-up, so that order must stay. Other code gets here through
 * Instance, which is null while no GameManager is registered.
 */
#include "game/flow/game_manager.h"

#include "engine/core/destroy.h"
#include "engine/core/find.h"
#include "engine/core/runtime.h"
#include "engine/core/service.h"
#include "engine/log/log.h"
#include "engine/nav/nav_mesh.h"
#include "game/flow/game_controller.h"
#include "game/gameplay/carry/player.h"
#include "game/gameplay/economy/gold_manager.h"
#include "game/gameplay/production/producer_manager.h"
#include "game/gameplay/production/template_object_manager.h"
#include "game/gameplay/workers/nav_manager.h"
#include "game/gameplay/workers/worker_manager.h"

namespace game {
namespace {
// The level scene's registry belongs to the run, so a new runtime starts without one.
struct RunGameManager : engine::Service {
  explicit RunGameManager(engine::Runtime&) {}
  engine::Ref<GameManager> registry;
};

engine::Ref<GameManager>& Registry() {
  return engine::Runtime::Instance().GetService<RunGameManager>().registry;
}

// One look-up of the walk. It cannot fail: a manager missing from the scene leaves the field
// empty, and the walk goes on with the next one.
template <class T>
void Lookup(engine::Ref<T>& field) {
  // Overwrites the field even when nothing is found, so it never keeps an earlier reference.
  field = engine::FindObjectOfType<T>();
}
}  // namespace

GameManager* GameManager::Instance() {
  return Registry().Get();
}

ProducerManager* GameManager::GetProducerManager() const {
  return producerManager.Get();
}
GoldManager* GameManager::GetGoldManager() const {
  return goldManager.Get();
}
Player* GameManager::GetPlayer() const {
  return player.Get();
}
WorkerManager* GameManager::GetWorkerManager() const {
  return workerManager.Get();
}
TemplateObjectManager* GameManager::GetTemplateObjectManager() const {
  return templateObjectManager.Get();
}

bool GameManager::IsPlaying() const {
  // A level opened on its own has no state machine to wait for and counts as playing throughout.
  // When it came through the flow, a controller that is gone or disabled means not playing.
  if (!IsStartGameEntered) return true;
  const GameController* controller = GameController::Existing();
  return controller && controller->IsPlaying();
}

void GameManager::Awake() {
  // The latest manager to wake takes the place, even if an earlier one is still registered.
  Registry() = this;
  Enter(*this);
  CollectManagers();
  ApplyNavigationSettings();
  CheckEntryPath();
}

void GameManager::OnDestroy() {
  // If a newer manager has already registered, its entry must survive the destruction of this one.
  if (Registry().Get() == this) Registry().Reset();
  Leave();
}

void GameManager::CollectManagers() {
  // In declaration order, as the registry is documented.
  Lookup(producerManager);
  Lookup(goldManager);
  Lookup(player);
  Lookup(navManager);
  Lookup(workerManager);
  Lookup(templateObjectManager);
}

void GameManager::ApplyNavigationSettings() {
  NavManager* nav = navManager.Get();
  // Without a nav manager the NavMesh settings are left as they were.
  if (!nav) return;
  engine::NavMesh::SetAvoidancePredictionTime(nav->avoidancePredictionTime);
  engine::NavMesh::SetPathfindingIterationsPerFrame(nav->pathfindingIterationsPerFrame);
}

void GameManager::CheckEntryPath() {
  // Decided once, on waking: a controller that appears later does not change IsStartGameEntered.
  // Objects tagged DeleteOnStartGame survive only when the level is opened on its own.
  if (GameController::Existing()) {
    IsStartGameEntered = true;
    engine::Debug::Log("<color=green>是从StartGame进的</color>");
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("DeleteOnStartGame"))
      engine::Destroy(go);
  } else {
    IsStartGameEntered = false;
    engine::Debug::Log("<color=green>不是从StartGame进的</color>");
  }
}

}  // namespace game
