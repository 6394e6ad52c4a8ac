/*
 * Moves the game from one set of scenes to another in a coroutine, LoadScene, which awaits its
 * sub-routines in a fixed order. LoadLoadingScene has to come first, since it finds the screen
 * that the later steps drive and wait on. UnloadOtherScenes and LoadRequestedScenes both refill
 * m_loadingDatas and wait on it through AllRecorded, so they must not overlap. A requested scene
 * that fails to load is logged and kept for FailedLoadOf while the change carries on.
 */
#include "game/flow/scene_change_controller.h"

#include <exception>
#include <utility>

#include "engine/core/find.h"
#include "game/flow/change_scene_loading.h"
#include "game/framework/debugger.h"

namespace game {
namespace {

using State = ChangeSceneLoading::ELoadingSceneState;

// Starts an additive load with activation held back, and records it.
LoadingData StartHeldLoad(const std::string& name) {
  LoadingData data;
  data.m_sceneName = name;
  data.m_async = engine::Scenes().LoadSceneAsync(name, engine::LoadSceneMode::Additive);
  // A held load stops at 0.9 progress until activation is allowed. The operation may be null; Done
  // and Ready then count the record as finished, so no wait hangs on it.
  if (data.m_async) data.m_async->SetAllowSceneActivation(false);
  data.m_scene = engine::Scenes().GetSceneByName(name);
  return data;
}

bool SceneLoaded(const std::string& name) {
  const engine::Scene* scene = engine::Scenes().GetSceneByName(name);
  return scene && scene->isLoaded();
}

bool Done(const LoadingData& data) {
  return !data.m_async || data.m_async->isDone();
}

bool Ready(const LoadingData& data) {
  // A held load does not reach isDone, so readiness is read from the 0.9 mark instead. An error
  // counts as ready too, or one unreadable scene would stall all the others.
  return !data.m_async || data.m_async->progress() >= 0.9f || !data.m_async->error().empty();
}

// A load that could not even read its scene file: the change cannot go on with it.
bool Failed(const LoadingData& data) {
  return data.m_async && !data.m_async->error().empty();
}

}  // namespace

void SceneChangeController::StartChange(std::vector<std::string> sceneName) {
  change_ = StartCoroutine(LoadScene(std::move(sceneName)));
}

engine::Routine SceneChangeController::LoadScene(std::vector<std::string> nextSceneName) {
  BV::Debugger::Log("[lumo]开始切换场景");
  BV::Debugger::Log("[lumo]加载loading场景");
  co_await LoadLoadingScene();
  // With no screen to show, the change stops here, before any old scene has been unloaded.
  if (!Screen()) co_return;

  // Steps 7 to 11: out with every other scene.
  BV::Debugger::Log("[lumo]卸载资源缓存");
  SetSlider(0.1f);
  co_await UnloadOtherScenes();
  SetSlider(0.2f);
  co_await engine::WaitForEndOfFrame();
  if (m_loadSceneMidAction) {
    CallGuarded(m_loadSceneMidAction, "[lumo]加载场景中回调报错:{0}");
    co_await engine::WaitForEndOfFrame();
  }

  co_await LoadRequestedScenes(std::move(nextSceneName));
  do co_await engine::NextFrame();
  while (!ScreenIs(State::Stay));

  // Steps 21 to 23: the way out, and what the caller wanted done on it.
  SetSlider(1.0f);
  if (ChangeSceneLoading* screen = Screen()) screen->StartOut();
  // The exchange empties the member before the call, so a callback that sets a new one for the
  // next change does not have it wiped afterwards.
  CallGuarded(std::exchange(m_loadSceneFinish, nullptr), "[lumo]加载场景结束前,回调报错,{0}");
  // The local keeps the function object alive while its coroutine runs, which matters for a lambda
  // that reads its captures after a suspension.
  if (auto routine = std::exchange(m_asyncLoadSceneFinish, nullptr)) co_await routine();
  do co_await engine::NextFrame();
  while (!ScreenIs(State::OutFinish));

  co_await UnloadLoadingScene();
  BV::Debugger::Log("[lumo]切换场景完成");
  CallGuarded(std::exchange(m_finish, nullptr), "[lumo]加载场景结束,回调报错,{0}");
}

engine::Routine SceneChangeController::LoadLoadingScene() {
  LoadingData loading = StartHeldLoad(m_loadingSceneName);
  std::shared_ptr<engine::AsyncOperation> op = loading.m_async;
  do co_await engine::NextFrame();
  while (!LoadingSceneReady(*op));
  if (Failed(loading)) {
    BV::Debugger::LogError("[lumo]加载loading场景失败:{0}", op->error());
    co_return;
  }
  // The scene is known by name from the start of its load; its objects exist once it is loaded.
  do co_await engine::NextFrame();
  while (!SceneLoaded(m_loadingSceneName));
  engine::Scenes().SetActiveScene(engine::Scenes().GetSceneByName(m_loadingSceneName));
  do co_await engine::NextFrame();
  while (!engine::FindObjectOfType<ChangeSceneLoading>());
  screen_ = engine::FindObjectOfType<ChangeSceneLoading>();
  Screen()->StartIn();
  do co_await engine::NextFrame();
  while (!ScreenIs(State::Stay));
}

engine::Routine SceneChangeController::UnloadOtherScenes() {
  engine::SceneManager& scenes = engine::Scenes();
  BV::Debugger::Log("[lumo]卸载当前场景,场景数量:{0}", scenes.sceneCount());
  m_loadingDatas.clear();
  // Counting down keeps the indices still to visit valid if an unload shortens the list: with
  // three scenes it visits 2, 1, 0.
  for (int i = scenes.sceneCount() - 1; i >= 0; --i) {
    engine::Scene* scene = scenes.GetSceneAt(i);
    if (!scene || scene->name() == m_loadingSceneName) continue;
    LoadingData data;
    data.m_sceneName = scene->name();
    data.m_scene = scene;
    data.m_async = scenes.UnloadSceneAsync(scene);
    m_loadingDatas.push_back(std::move(data));
  }
  do co_await engine::NextFrame();
  while (!AllRecorded(Done));
}

// Takes the names by value so that the coroutine frame owns them across its waits.
engine::Routine SceneChangeController::LoadRequestedScenes(std::vector<std::string> names) {
  BV::Debugger::Log("加载新场景:{0}", names.size());
  m_loadingDatas.clear();
  failedLoads_.clear();
  for (const std::string& name : names) m_loadingDatas.push_back(StartHeldLoad(name));
  do co_await engine::NextFrame();
  while (!AllRecorded(Ready));
  BV::Debugger::Log("[lumo]准备完成场景加载");
  SetSlider(0.5f);
  for (const LoadingData& data : m_loadingDatas) {
    if (Failed(data)) {
      BV::Debugger::LogError("[lumo]加载场景失败:{0}", data.m_async->error());
      failedLoads_.emplace_back(data.m_sceneName, data.m_async->error());
    }
    // Released only now that every load is ready. Without this the held loads would not finish and
    // the wait on Done below would not end.
    if (data.m_async) data.m_async->SetAllowSceneActivation(true);
  }
  do co_await engine::NextFrame();
  while (!AllRecorded(Done));
  // Calling front() on an empty vector is undefined; with no names the active scene is left as it
  // is.
  if (!names.empty())
    engine::Scenes().SetActiveScene(engine::Scenes().GetSceneByName(names.front()));
  BV::Debugger::Log("[lumo]完成新场景加载:{0}", names.size());
  SetSlider(0.8f);
}

engine::Routine SceneChangeController::UnloadLoadingScene() {
  BV::Debugger::Log("[lumo]卸载loading场景");
  std::shared_ptr<engine::AsyncOperation> op =
      engine::Scenes().UnloadSceneAsync(m_loadingSceneName);
  if (!op) co_return;
  do {
    co_await engine::NextFrame();
    BV::Debugger::Log("LoadingScene:progress:{0},isDone:{1}", op->progress(), op->isDone());
  } while (!op->isDone());
}

std::string SceneChangeController::FailedLoadOf(const std::string& name) const {
  for (const auto& [scene, error] : failedLoads_)
    if (scene == name) return error;
  return {};
}

void SceneChangeController::CallGuarded(const std::function<void()>& callback,
                                        const char* errorLine) {
  // An empty std::function throws bad_function_call when called, which would log an error for a
  // callback that was merely not set.
  if (!callback) return;
  // An outer edge: the callbacks are the caller's code (the level manager's, a test's), and what
  // they call may throw. A scene change must still finish, so this is where it ends.
  try {
    callback();
  } catch (const std::exception& e) {
    BV::Debugger::LogError(errorLine, e.what());
  } catch (...) {
    BV::Debugger::LogError(errorLine, "unknown exception");
  }
}

// A check with a side effect: at 0.5 it returns false; at 0.9, still held, it allows activation
// and returns true, which ends the caller's loop. The error test comes first so that a failed load
// ends the loop whatever its progress.
bool SceneChangeController::LoadingSceneReady(engine::AsyncOperation& op) {
  BV::Debugger::Log("LoadingScene:progress:{0},isDone:{1},allowSceneActivation:{2}", op.progress(),
                    op.isDone(), op.allowSceneActivation());
  if (!op.error().empty()) return true;
  if (op.progress() < 0.9f || op.allowSceneActivation()) return false;
  op.SetAllowSceneActivation(true);
  return true;
}

bool SceneChangeController::AllRecorded(bool (*test)(const LoadingData&)) const {
  // An empty list passes, so a wait with nothing recorded lasts a single frame.
  for (const LoadingData& data : m_loadingDatas)
    if (!test(data)) return false;
  return true;
}

bool SceneChangeController::ScreenIs(ChangeSceneLoading::ELoadingSceneState state) const {
  // A screen that went away cannot be waited for; the change goes on without it.
  const ChangeSceneLoading* screen = Screen();
  return !screen || screen->m_loadingSceneState == state;
}

ChangeSceneLoading* SceneChangeController::Screen() const {
  return screen_.Get();
}

void SceneChangeController::SetSlider(float value) const {
  if (ChangeSceneLoading* screen = Screen()) screen->SetSliderValue(value);
}

}  // namespace game
