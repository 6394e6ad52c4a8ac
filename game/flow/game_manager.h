#pragma once
// The level scene's entry and registry: one per level scene. When the scene's objects are
// created it becomes `Instance()`, finds the scene's managers by type, applies the navigation
// settings and decides whether the level runs standalone or in the start-up flow.
#include "engine/core/component.h"

namespace game {

class ProducerManager;
class GoldManager;
class Player;
class NavManager;
class WorkerManager;
class TemplateObjectManager;

class GameManager : public engine::Component {
 public:
  // The game manager of the level scene now loaded (null when none is).
  static GameManager* Instance();
  // The gold manager of the level now loaded (null when no level is). Cheap.
  static GoldManager* CurrentGold();

  ProducerManager* GetProducerManager() const;
  GoldManager* GetGoldManager() const;
  Player* GetPlayer() const;
  WorkerManager* GetWorkerManager() const;
  TemplateObjectManager* GetTemplateObjectManager() const;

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
