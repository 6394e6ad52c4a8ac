#pragma once
// What the factory floor needs of the level now running: the level's managers and whether it may
// be played. The floor sits below the flow that loads and runs levels, so it never names the
// flow's classes; the level scene's entry (in the flow) implements this and enters it when its
// scene's objects are created.
namespace engine {
class Component;
}

namespace game {

class GoldManager;
class Player;
class ProducerManager;
class TemplateObjectManager;
class WorkerManager;

class RunningLevel {
 public:
  // The level now running, or null when no level scene is loaded. O(1).
  static const RunningLevel* Current();
  // The gold manager of the level now running, or null when none is. O(1).
  static GoldManager* CurrentGold();

  // The level scene's managers, found when the scene's objects were created (null where the
  // scene has none). O(1).
  virtual ProducerManager* GetProducerManager() const = 0;
  virtual GoldManager* GetGoldManager() const = 0;
  virtual Player* GetPlayer() const = 0;
  virtual WorkerManager* GetWorkerManager() const = 0;
  virtual TemplateObjectManager* GetTemplateObjectManager() const = 0;

  // True when the start-up flow loaded the level (gold kept in the save, movement only while
  // playing); false when the scene was opened on its own. O(1).
  virtual bool StartedFromStartUp() const = 0;
  // True while the level may be played: always when opened on its own, otherwise while the
  // game's state is GamePlaying. O(1).
  virtual bool IsPlaying() const = 0;

 protected:
  RunningLevel() = default;
  ~RunningLevel() = default;

  // Makes this level the running one for as long as `self` (the component implementing it)
  // lives, or until another level enters. O(1).
  void Enter(engine::Component& self);
  // Ends this level's run when it is the running one; another level's run is left alone. O(1).
  void Leave();
};

}  // namespace game
