#pragma once
// Every level load goes through one scene change: the loading scene comes in, every other
// scene is unloaded, the requested scenes load side by side with activation held until all are
// ready, the first becomes active, the loading screen leaves and the finish callback fires.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/routine/routine.h"
#include "game/flow/change_scene_loading.h"
#include "game/framework/persistent_singleton.h"

namespace game {

// One scene operation of a change.
struct LoadingData {
  std::string m_sceneName;
  // The scene with that name when the record was made (right after the operation started);
  // null while the runtime has not made it yet. Read it again by name rather than keep it.
  engine::Scene* m_scene = nullptr;
  std::shared_ptr<engine::AsyncOperation> m_async;
};

class SceneChangeController : public BV::PersistentSingleton<SceneChangeController> {
 public:
  static constexpr const char* kTypeName = "SceneChangeController";

  std::string m_loadingSceneName = "GameLoading";
  // Called between unloading the old scenes and loading the new ones; stays set.
  std::function<void()> m_loadSceneMidAction;
  // Called when the loading screen starts its way out; cleared after the call.
  std::function<void()> m_loadSceneFinish;
  // Run to its end right after m_loadSceneFinish; cleared after it ends.
  std::function<engine::Routine()> m_asyncLoadSceneFinish;
  // Called at the very end; cleared after the call.
  std::function<void()> m_finish;

  // Starts the change to `sceneName` (the first becomes the active scene) as a routine on this
  // controller and returns at once. One change at a time: callers start one only when none is
  // running. Main thread.
  void StartChange(std::vector<std::string> sceneName);
  // The change itself, step by step; each wait checks once per frame.
  engine::Routine LoadScene(std::vector<std::string> nextSceneName);
  // True while a change started here has not finished.
  bool IsChanging() const { return change_.IsRunning(); }
  // Why the last change could not load the scene `name` (its one error line), or empty when it
  // loaded or was not asked for. O(scenes asked for).
  std::string FailedLoadOf(const std::string& name) const;

  template <class F>
  static void Describe(F& f) {
    f.Field("m_loadingSceneName", &SceneChangeController::m_loadingSceneName);
  }
  bool WantsUpdates() const override { return false; }

 private:
  engine::Routine LoadLoadingScene();
  engine::Routine UnloadOtherScenes();
  engine::Routine LoadRequestedScenes(std::vector<std::string> names);
  engine::Routine UnloadLoadingScene();
  // Calls `callback` (when set), writing `errorLine` with the exception's text if it throws.
  static void CallGuarded(const std::function<void()>& callback, const char* errorLine);
  // Each wait below checks its condition once per frame, from the next frame on. The waits
  // are frame loops over named checks: lambdas inside a co_await expression are destroyed
  // twice by the compiler this builds with.
  // The loading scene's load poll: logs, and allows activation once it holds at 0.9.
  static bool LoadingSceneReady(engine::AsyncOperation& op);
  // True when `test` holds for every recorded operation.
  bool AllRecorded(bool (*test)(const LoadingData&)) const;
  // True when the loading screen is in `state` (or gone).
  bool ScreenIs(ChangeSceneLoading::ELoadingSceneState state) const;
  // The loading screen found at step 5, looked up again by handle after every wait.
  ChangeSceneLoading* Screen() const;
  void SetSlider(float value) const;

  std::vector<LoadingData> m_loadingDatas;
  // (scene name, error line) of each scene the last change could not load.
  std::vector<std::pair<std::string, std::string>> failedLoads_;
  engine::Ref<ChangeSceneLoading> screen_;
  engine::RoutineHandle change_;
};

}  // namespace game
