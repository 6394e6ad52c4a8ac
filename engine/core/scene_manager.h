#pragma once
// Scene loading and the set of loaded scenes.
//
// Asynchronous loads proceed at step 2 of later frames: the file is read and checked (progress
// 0.9); while activation is not allowed the operation holds there; once allowed, the objects
// are created for real (Awake/OnEnable in file order) and the operation is done. A load in
// Single mode unloads every other scene (not the persistent one) when it activates.
// Exactly one scene is active; it receives new objects. Objects marked DontDestroyOnLoad move
// to the persistent scene "DontDestroyOnLoad", which is never unloaded.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/result.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"

namespace engine {

class Runtime;
class GameObject;

enum class LoadSceneMode : std::int32_t { Single = 0, Additive = 1 };

class AsyncOperation {
 public:
  // 0 .. 0.9 while reading, 0.9 while activation is held, 1 when done.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  // Empty unless the operation failed (the file could not be loaded).
  const std::string& error() const { return error_; }
  // The scene this operation loads or unloads (a load's scene exists, not loaded, from the
  // moment the load starts).
  Scene* scene() const { return scene_; }
  // Called once when the operation is done.
  Event<AsyncOperation*> completed;

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
  bool allowActivation_ = true;
  std::string error_;
  Scene* scene_ = nullptr;
};

// A scene read from its file and checked, with its objects built but not live (no hooks have
// run), or the one-line error naming the file.
using SceneBuild = Result<std::unique_ptr<Scene>>;

// How scene arguments become scenes: the file format lives in engine/assets, which plugs its
// reader in at start-up (RegisterEngineComponents in engine/engine_components.h).
struct SceneReader {
  // The file a scene argument names. Must not be null.
  std::filesystem::path (*fileOf)(const std::string& nameOrFile) = nullptr;
  // Reads and checks `file` into a scene called `sceneName`. Must not be null.
  SceneBuild (*read)(const std::filesystem::path& file, const std::string& sceneName) = nullptr;
};

class SceneManager {
 public:
  explicit SceneManager(Runtime& runtime);
  ~SceneManager();

  // Plugs in the scene file reader for every scene manager of the process. Not during a load.
  static void SetSceneReader(SceneReader reader);

  // Loads a scene now (read, check, create, Awake/OnEnable). In Single mode every other
  // scene is unloaded first. On a bad file nothing is created and the error names the file.
  Result<Scene*> LoadScene(const std::string& nameOrFile, LoadSceneMode mode = LoadSceneMode::Single);
  // Replaces the loaded scene `old` with a fresh read of `nameOrFile` (a level reloaded in
  // place): the file is read and checked first, so on a bad file nothing changes and the error
  // names it; then `old` is unloaded with its hooks and the new scene activates in its place in
  // the load order, active if `old` was. Costs one load. Between frames only, never from a hook
  // of `old`'s objects.
  Result<Scene*> ReplaceScene(Scene* old, const std::string& nameOrFile);
  // Starts an asynchronous load (see above).
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& nameOrFile,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  // Starts an asynchronous unload: at the next frame's step 2 every object of the scene is
  // destroyed with its hooks. Null when no such scene is loaded.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
  // Makes an empty live scene (tests, code-built levels); it becomes active if none is.
  Scene* CreateScene(const std::string& name);

  Scene* GetActiveScene() const { return active_; }
  // Makes a loaded scene active; false (and no change) for a scene that is not loaded.
  bool SetActiveScene(Scene* scene);
  // Loaded scenes, not counting the persistent one.
  int sceneCount() const { return static_cast<int>(loaded_.size()); }
  Scene* GetSceneAt(int index) const;
  // The loaded scene with this name, else one still loading asynchronously (not loaded yet:
  // the same Scene becomes loaded when it activates), else null. O(scenes).
  Scene* GetSceneByName(const std::string& name) const;
  // The persistent scene (created on first use).
  Scene* PersistentScene();
  // Every loaded scene including the persistent one, in load order (persistent last).
  std::vector<Scene*> AllLoadedScenes() const;
  // Moves a root object to the persistent scene; logs a warning and ignores non-roots.
  void DontDestroyOnLoad(GameObject* object);

  // Called when a scene has activated.
  Event<Scene*> sceneLoaded;
  // Called when a scene has been unloaded (its name).
  Event<const std::string&> sceneUnloaded;

  // Frame step 2: advances pending operations.
  void ProcessOperations();
  // Destroys every scene without running hooks (runtime reset).
  void DropAll();
  // Destroys every scene with hooks (application quit).
  void UnloadAllWithHooks();

 private:
  struct PendingOp {
    std::shared_ptr<AsyncOperation> op;
    bool unload = false;
    std::string nameOrFile;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::unique_ptr<Scene> shell;     // the scene handed out while loading (not loaded)
    std::unique_ptr<Scene> prepared;  // read and checked, not yet live
    std::string unloadName;
  };

  static std::filesystem::path ResolveSceneFile(const std::string& nameOrFile);
  SceneBuild Prepare(const std::string& nameOrFile);
  Scene* Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode);
  // Awake/OnEnable for the roots of a scene just made loaded, then sceneLoaded.
  void MakeRootsLive(Scene& scene);
  void UnloadNow(Scene* scene);
  void DestroyRoots(Scene& scene);
  void Complete(PendingOp& op);

  Runtime& runtime_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> unloaded_;  // kept so stale Scene* stay readable
  std::vector<PendingOp> pending_;
  Scene* active_ = nullptr;
};

// The current runtime's scene manager.
SceneManager& Scenes();

}  // namespace engine
