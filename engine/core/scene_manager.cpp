/*
 * Loads, activates, replaces and unloads scenes, owning each one from request to teardown. A load
 * is first built by the plugged-in reader, then entered in loaded_, and only then are its roots
 * made live. Asynchronous requests wait in pending_ until ProcessOperations carries them out
 * through the same activation and unloading steps. Unloaded scenes move to unloaded_ instead of
 * being freed, so Scene pointers held elsewhere stay readable until DropAll.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/runtime_activation.h"
#include "engine/log/log.h"

namespace engine {

SceneManager& Scenes() { return Runtime::Instance().scenes(); }

SceneManager::SceneManager(Runtime& runtime) : runtime_(runtime) {}
SceneManager::~SceneManager() { DropAll(); }

namespace {

// One reader serves the whole process, so it stays set when a runtime is reset.
SceneReader& PluggedReader() {
  static SceneReader reader;
  return reader;
}

}  // namespace

void SceneManager::SetSceneReader(SceneReader reader) {
  PluggedReader() = reader;
}

std::filesystem::path SceneManager::ResolveSceneFile(const std::string& nameOrFile) {
  const SceneReader& reader = PluggedReader();
  return reader.fileOf ? reader.fileOf(nameOrFile) : std::filesystem::path(nameOrFile);
}

SceneBuild SceneManager::Prepare(const std::string& nameOrFile) {
  const SceneReader& reader = PluggedReader();
  if (!reader.read)
    return Fail(nameOrFile + ": no scene file reader is set up (RegisterEngineComponents)");
  std::filesystem::path file = ResolveSceneFile(nameOrFile);
  // The scene is named after the file without folder or extension: "levels/Dock.scene" gives
  // "Dock". Nothing is entered in loaded_ yet.
  return reader.read(file, file.stem().string());
}

Scene* SceneManager::Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
  // Unloading runs hooks and listeners that may load further scenes, so the list is looked at
  // afresh each turn until it is empty.
  if (mode == LoadSceneMode::Single) {
    while (!loaded_.empty()) UnloadNow(loaded_.back().get());
  }
  Scene* raw = scene.get();
  raw->loaded_ = true;
  loaded_.push_back(std::move(scene));
  // Set before the roots go live, so Awake hooks already see the new active scene. An additive
  // load takes this role only when no scene holds it.
  if (!active_ || mode == LoadSceneMode::Single) active_ = raw;
  MakeRootsLive(*raw);
  return raw;
}

void SceneManager::MakeRootsLive(Scene& scene) {
  // Roots may be added by hooks while we go (objects created in Awake): held by id.
  std::vector<Ref<GameObject>> roots;
  for (auto& root : scene.roots()) roots.emplace_back(root.get());
  // A hook of an earlier root may have destroyed a later one, whose handle is then null and is
  // skipped. Listeners of sceneLoaded run after the activation hooks.
  for (auto& root : roots)
    if (root) RuntimeActivation::MakeLive(runtime_, root.Get());
  sceneLoaded.Invoke(&scene);
}

Result<Scene*> SceneManager::LoadScene(const std::string& nameOrFile, LoadSceneMode mode) {
  // Built before Activate unloads anything, so a file that fails to read leaves the current scenes
  // as they were.
  SceneBuild scene = Prepare(nameOrFile);
  if (!scene) return Fail(scene.error());
  return Activate(std::move(scene).value(), mode);
}

Result<Scene*> SceneManager::ReplaceScene(Scene* old, const std::string& nameOrFile) {
  auto slot = std::find_if(loaded_.begin(), loaded_.end(), [&](auto& s) { return s.get() == old; });
  if (slot == loaded_.end()) return Fail("the scene to replace is not loaded");
  const auto place = slot - loaded_.begin();
  SceneBuild built = Prepare(nameOrFile);
  if (!built) return Fail(built.error());
  std::unique_ptr<Scene> scene = std::move(built).value();
  // Must be read before UnloadNow, which hands the active role to another scene.
  const bool wasActive = active_ == old;
  UnloadNow(old);
  // Moved into the old place before its objects go live, so lookups across the loaded scenes
  // from its Awake hooks meet the scenes in the order they met before.
  Scene* raw = scene.get();
  raw->loaded_ = true;
  // Replacing B in A, B, C gives place 1; unloading leaves A, C and the insert makes A, new, C.
  // The clamp covers hooks that unloaded other scenes and left the list shorter than place.
  loaded_.insert(loaded_.begin() + std::min<std::ptrdiff_t>(place, loaded_.size()), std::move(scene));
  if (wasActive || !active_) active_ = raw;
  MakeRootsLive(*raw);
  return raw;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& nameOrFile,
                                                             LoadSceneMode mode) {
  // Nothing is read here, so a bad file shows up later as the operation's error and not as a
  // failed call.
  auto op = std::make_shared<AsyncOperation>();
  PendingOp p;
  p.op = op;
  p.nameOrFile = nameOrFile;
  p.mode = mode;
  // The scene exists (not loaded) from now on, so it can be found by name while it loads; the
  // objects read from the file move into it when it activates.
  std::filesystem::path file = ResolveSceneFile(nameOrFile);
  p.shell = std::make_unique<Scene>(file.stem().string(), file.string());
  op->scene_ = p.shell.get();
  pending_.push_back(std::move(p));
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
  // Also covers a name that matched nothing or matched a scene still loading: no operation is
  // queued and the caller gets null.
  if (!scene || !scene->isLoaded() || scene == persistent_.get()) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = scene;
  PendingOp p;
  p.op = op;
  p.unload = true;
  p.unloadName = scene->name();
  pending_.push_back(std::move(p));
  return op;
}

void SceneManager::Complete(PendingOp& p) {
  // The state is final before the callbacks run, so they see a finished operation. This also holds
  // for failed loads, which end with progress 1 and an error set.
  p.op->progress_ = 1.0f;
  p.op->done_ = true;
  p.op->completed.Invoke(p.op.get());
}

void SceneManager::ProcessOperations() {
  // Operations added by callbacks wait for the next frame.
  std::vector<PendingOp> ops;
  ops.swap(pending_);
  std::vector<PendingOp> keep;
  for (auto& p : ops) {
    if (p.unload) {
      Scene* scene = p.op->scene_;
      // An earlier operation or a hook may have unloaded the scene since the request. The
      // operation still completes, so its waiters are not left hanging.
      bool stillLoaded = std::any_of(loaded_.begin(), loaded_.end(), [&](auto& s) { return s.get() == scene; });
      if (stillLoaded) UnloadNow(scene);
      Complete(p);
      continue;
    }
    // The file is read once. A load held back by allowActivation_ stays at 0.9 with its prepared
    // scene and skips this step in later frames.
    if (!p.prepared && p.op->progress_ < 0.9f) {
      SceneBuild prepared = Prepare(p.nameOrFile);
      if (!prepared) {
        p.op->error_ = prepared.error();
        Debug::LogError(prepared.error());
        unloaded_.push_back(std::move(p.shell));  // handles taken while it loaded stay readable
        Complete(p);
        continue;
      }
      p.prepared = std::move(prepared).value();
      p.op->progress_ = 0.9f;
    }
    if (!p.op->allowActivation_) {
      keep.push_back(std::move(p));
      continue;
    }
    // The objects move into the shell, not the other way round, so Scene pointers taken while it
    // loaded now refer to the loaded scene.
    p.shell->TakeObjectsOf(*p.prepared);
    p.prepared.reset();
    p.op->scene_ = Activate(std::move(p.shell), p.mode);
    Complete(p);
  }
  // Held loads go back ahead of requests made by callbacks during this pass. They do not block
  // others: with A held and B allowed, B activates now and A stays queued.
  pending_.insert(pending_.begin(), std::make_move_iterator(keep.begin()),
                  std::make_move_iterator(keep.end()));
}

void SceneManager::DestroyRoots(Scene& scene) {
  // Roots from the back so remaining indices stay valid; hooks may destroy or create more.
  while (scene.rootCount() != 0) {
    // Fetched anew each turn, since hooks may have changed the list; roots() also closes holes, so
    // the last entry is not null.
    GameObject* last = scene.roots().back().get();
    Ref<GameObject> ref(last);
    runtime_.DestroyImmediate(last);
    if (ref) break;  // held back by a teardown in progress; it goes when that ends
  }
}

void SceneManager::UnloadNow(Scene* scene) {
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](auto& s) { return s.get() == scene; });
  if (it == loaded_.end()) return;
  DestroyRoots(*scene);
  // Cleared only after the hooks, so OnDisable and OnDestroy still find their scene loaded.
  scene->loaded_ = false;
  std::string name = scene->name();
  // Looked up again because hooks may have loaded or unloaded scenes, which invalidates the
  // earlier iterator.
  it = std::find_if(loaded_.begin(), loaded_.end(), [&](auto& s) { return s.get() == scene; });
  unloaded_.push_back(std::move(*it));
  loaded_.erase(it);
  if (active_ == scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
  sceneUnloaded.Invoke(name);
}

Scene* SceneManager::CreateScene(const std::string& name) {
  auto scene = std::make_unique<Scene>(name);
  // With no roots to bring to life, activation just lists the scene, makes it active if none is,
  // and notifies sceneLoaded.
  return Activate(std::move(scene), LoadSceneMode::Additive);
}

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || !scene->isLoaded() || scene == persistent_.get()) return false;
  active_ = scene;
  return true;
}

Scene* SceneManager::GetSceneAt(int index) const {
  return index >= 0 && index < sceneCount() ? loaded_[index].get() : nullptr;
}

// Loaded scenes win over loading ones, and the earliest wins among equal names. The result may
// therefore be a shell that is not loaded yet. Unload requests have no shell, hence the null
// check.
Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (auto& s : loaded_)
    if (s->name() == name) return s.get();
  for (auto& p : pending_)
    if (p.shell && p.shell->name() == name) return p.shell.get();
  return nullptr;
}

Scene* SceneManager::PersistentScene() {
  if (!persistent_) {
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    // Marked loaded by hand because this scene bypasses Activate: it is kept out of loaded_,
    // cannot become active and raises no sceneLoaded.
    persistent_->loaded_ = true;
  }
  return persistent_.get();
}

std::vector<Scene*> SceneManager::AllLoadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : loaded_) out.push_back(s.get());
  if (persistent_) out.push_back(persistent_.get());
  return out;
}

namespace {
// Only lists the object and its descendants, parents first; the caller writes scene_.
void SetSceneRecursive(GameObject* go, Scene* scene, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (auto& c : go->children()) SetSceneRecursive(c.get(), scene, out);
}
}  // namespace

// Moves a root and its whole tree to the persistent scene, out of reach of the unloads that a
// Single load makes. No activation hooks are run here, as the objects merely change owner.
void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects");
    return;
  }
  Scene* target = PersistentScene();
  if (object->scene() == target) return;
  std::unique_ptr<GameObject> owned = object->scene()->Detach(object);
  if (!owned) return;
  std::vector<GameObject*> tree;
  SetSceneRecursive(object, target, tree);
  for (GameObject* go : tree) go->scene_ = target;
  target->AdoptRoot(std::move(owned));
}

// Frees the scenes directly, without going through DestroyRoots or notifying sceneUnloaded.
void SceneManager::DropAll() {
  pending_.clear();
  loaded_.clear();
  persistent_.reset();
  unloaded_.clear();
  active_ = nullptr;
}

void SceneManager::UnloadAllWithHooks() {
  // Queued operations are dropped without being completed, so their callbacks do not run. Scenes
  // then go last loaded first, and the persistent roots after them.
  pending_.clear();
  while (!loaded_.empty()) UnloadNow(loaded_.back().get());
  if (persistent_)
    DestroyRoots(*persistent_);
}

}  // namespace engine
