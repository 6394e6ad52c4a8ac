#pragma once
// The level scene's entry and registry: one per level scene. When the scene's objects are
// created it becomes `Instance()`, finds the scene's managers by type, applies the navigation
// settings and decides whether the level runs standalone or in the start-up flow. It is the
// factory floor's running level (game/gameplay/running_level.h) while its scene is loaded.
#include "engine/core/component.h"
#include "game/gameplay/running_level.h"

namespace game {

class NavManager;

class GameManager : public engine::Component, public RunningLevel {
 public:
  // The game manager of the level scene now loaded (null when none is).
  static GameManager* Instance();

  ProducerManager* GetProducerManager() const override;
  GoldManager* GetGoldManager() const override;
  Player* GetPlayer() const override;
  WorkerManager* GetWorkerManager() const override;
  TemplateObjectManager* GetTemplateObjectManager() const override;
  bool StartedFromStartUp() const override { return IsStartGameEntered; }
  // Asks the game controller for the state when the start-up flow loaded the level.
  bool IsPlaying() const override;

  // True when the level was loaded by the start-up flow (its game controller exists).
  bool IsStartGameEntered = false;

  template <class F>
  static void Describe(F&) {}
  bool WantsUpdates() const override { return false; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void CollectManagers();
  void ApplyNavigationSettings();
  void CheckEntryPath();

  engine::Ref<ProducerManager> producerManager;
  engine::Ref<GoldManager> goldManager;
  engine::Ref<Player> player;
  engine::Ref<NavManager> navManager;
  engine::Ref<WorkerManager> workerManager;
  engine::Ref<TemplateObjectManager> templateObjectManager;
};

}  // namespace game
