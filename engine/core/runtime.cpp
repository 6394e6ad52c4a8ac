#include "engine/core/runtime.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Runtimes made so far in this process (see Runtime::serial).
std::uint32_t NextSerial() {
  static std::uint32_t made = 0;
  return ++made;
}

double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Pre-order list of a subtree, so hooks see parents before children.
void CollectTree(GameObject* object, std::vector<GameObject*>& out) {
  out.push_back(object);
  for (auto& child : object->children()) CollectTree(child.get(), out);
}


// A frame that took longer than this (a debugger break, a stall) counts as this long.
constexpr double kMaximumDeltaTime = 1.0 / 3.0;

}  // namespace

// The living runtime owns itself: the run context is the one pointer to it. The runtime that
// Reset deletes stays installed until its last member is gone, so what components' and
// services' destructors reach through Instance() is the runtime being torn down, never a new one.
Runtime& Runtime::Instance() {
  if (const RunContext* run = RunContext::Current()) return *run->runtime;
  return *new Runtime();
}

void Runtime::Reset() {
  if (const RunContext* run = RunContext::Current()) delete run->runtime;
  RunContext::Install(nullptr);
  new Runtime();
}

Runtime::Runtime()
    : run_{this, &ids_, &routines_},
      serial_(NextSerial()),
      ids_(serial_),
      scenes_(std::make_unique<SceneManager>(*this)) {
  RunContext::Install(&run_);
  wallStart_ = lastWall_ = WallSeconds();
}

namespace detail {
std::size_t NextServiceSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}
}  // namespace detail

Runtime::~Runtime() {
  routines_.StopAll();
  delayedCalls_.Clear();
  scenes_->DropAll();
  // Services go after the objects (colliders unregister from their world on destruction),
  // newest first.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_[*it].reset();
}

Runtime::SystemId Runtime::AddSystem(FramePhase phase, int order, std::function<void()> fn) {
  System s{++nextSystemId_, phase, order, std::move(fn)};
  auto pos =
      std::upper_bound(systems_.begin(), systems_.end(), s, [](const System& a, const System& b) {
        return std::pair(int(a.phase), a.order) < std::pair(int(b.phase), b.order);
      });
  systems_.insert(pos, std::move(s));
  return nextSystemId_;
}

void Runtime::RemoveSystem(SystemId id) {
  std::erase_if(systems_, [&](const System& s) { return s.id == id; });
}

void Runtime::RunSystems(FramePhase phase) {
  // Copy the ids first: a system may add or remove systems.
  std::vector<SystemId> ids;
  for (auto& s : systems_)
    if (s.phase == phase) ids.push_back(s.id);
  for (auto id : ids) {
    auto it =
        std::find_if(systems_.begin(), systems_.end(), [&](const System& s) { return s.id == id; });
    if (it == systems_.end()) continue;
    auto fn = it->fn;
    fn();
  }
}

void Runtime::AdvanceTime() {
  TimeState& t = time_;
  const int fps = std::max(1, t.targetFrameRate);
  double unscaled = 1.0 / fps;
  if (t.wallClock) {
    double now = WallSeconds();
    unscaled = t.frameCount == 0 ? 1.0 / fps : std::min(now - lastWall_, kMaximumDeltaTime);
    lastWall_ = now;
    t.realtime = now - wallStart_;
  } else {
    t.realtime += unscaled;
  }
  ++t.frameCount;
  t.unscaledDeltaTime = unscaled;
  t.deltaTime = unscaled * t.timeScale;
  if (t.frameCount > 1) {
    t.time += t.deltaTime;
    t.unscaledTime += t.unscaledDeltaTime;
  }
}

void Runtime::Step() {
  if (inFrame_) return;
  inFrame_ = true;
  AdvanceTime();
  routines_.BeginFrame(time_.frameCount);
  delayedCalls_.BeginFrame(time_.frameCount);
  RunSystems(FramePhase::Input);
  scenes_->ProcessOperations();
  RunStarts();
  RunSystems(FramePhase::Physics);
  RunUpdates(false);
  routines_.ResumeAfterUpdate(time_.deltaTime, time_.unscaledDeltaTime);
  delayedCalls_.Tick(time_.frameCount, time_.deltaTime);
  RunSystems(FramePhase::AfterUpdate);
  RunUpdates(true);
  ProcessDestroys();
  RunSystems(FramePhase::Render);
  routines_.ResumeEndOfFrame();
  RunSystems(FramePhase::EndOfFrame);
  ProcessDestroys();  // what end-of-frame routines destroyed
  CompactUpdateList();
  inFrame_ = false;
}

void Runtime::RunFrames(std::uint64_t frames) {
  for (std::uint64_t i = 0; i < frames && !quitRequested_; ++i) Step();
}

// --- Lifecycle --------------------------------------------------------------------------

void Runtime::RegisterLiveComponent(Component* c) {
  if (c->updateSlot_ != static_cast<std::size_t>(-1)) return;
  ++hierarchyEdits_;
  c->updateSlot_ = updateList_.size();
  updateList_.push_back(c);
}

void Runtime::UnregisterLiveComponent(Component* c) {
  if (c->updateSlot_ == static_cast<std::size_t>(-1)) return;
  updateList_[c->updateSlot_] = nullptr;
  c->updateSlot_ = static_cast<std::size_t>(-1);
  ++removedInList_;
}

void Runtime::CompactUpdateList() {
  if (removedInList_ == 0) return;
  std::size_t out = 0;
  for (std::size_t i = 0; i < updateList_.size(); ++i) {
    Component* c = updateList_[i];
    if (!c) continue;
    c->updateSlot_ = out;
    updateList_[out++] = c;
  }
  updateList_.resize(out);
  removedInList_ = 0;
}

void Runtime::QueueStart(Component* c) {
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  startQueue_.push_back(Ref<Component>(c));
}

void Runtime::ActivateComponent(Component* c) {
  GameObject* go = c->gameObject_;
  if (!go->activeInHierarchy() || c->destroyed_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  if (c->enabled_ && !c->enableCalled_ && go->activeInHierarchy() && !c->destroyed_) {
    ++hierarchyEdits_;
    c->enableCalled_ = true;
    c->OnEnable();
    QueueStart(c);
  }
}

void Runtime::DeactivateComponent(Component* c) {
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  c->OnDisable();
}

void Runtime::HandleActivation(std::span<const Ref<GameObject>> on,
                               std::span<const Ref<GameObject>> off) {
  for (auto& ref : off) {
    for (std::size_t i = 0; ref && i < ref->components_.size(); ++i) {
      Component* c = ref->components_[i].get();
      ObjectId id = c->GetInstanceID();
      DeactivateComponent(c);
      routines_.StopAllOwnedBy(id);
    }
  }
  ActivateAll(on);
}

void Runtime::ActivateAll(std::span<const Ref<GameObject>> objects) {
  for (auto& ref : objects)
    for (std::size_t i = 0; ref && i < ref->components_.size(); ++i)
      if (ref->activeInHierarchy()) ActivateComponent(ref->components_[i].get());
}

void Runtime::MakeLive(GameObject* root) {
  // Most objects made live are one good or a small prefab: the list stays inside.
  ActivationList refs;
  MarkLive(root, refs);
  // Awake/OnEnable per component in file order, only for what is active.
  ActivateAll({refs.data(), refs.size()});
}

void Runtime::MarkLive(GameObject* object, ActivationList& out) {
  object->live_ = true;
  for (auto& c : object->components_)
    if (c->WantsUpdates()) RegisterLiveComponent(c.get());
  out.Add(Ref<GameObject>(object));
  for (auto& child : object->children()) MarkLive(child.get(), out);
}

void Runtime::RunStarts() {
  // The queue runs from the second list, so starts queued meanwhile wait for the next frame;
  // both lists keep their storage from frame to frame. Read by index: nothing else grows
  // startsRunning_, but no reference into it is held across a Start.
  startsRunning_.swap(startQueue_);
  for (std::size_t i = 0; i < startsRunning_.size(); ++i) {
    const Ref<Component> ref = startsRunning_[i];
    Component* c = ref.Get();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->enabled_ || !c->gameObject_->activeInHierarchy()) continue;
    c->started_ = true;
    c->Start();
  }
  startsRunning_.clear();
}

void Runtime::RunUpdates(bool late) {
  const std::size_t count = updateList_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = updateList_[i];
    if (!c || !c->started_ || !c->enableCalled_) continue;
    if (late)
      c->LateUpdate();
    else
      c->Update();
  }
}

// --- Destruction --------------------------------------------------------------------------

void Runtime::Destroy(Object* object) {
  if (!object) return;
  if (dynamic_cast<Transform*>(object)) {
    Debug::LogError("Destroying the transform component is not allowed");
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    std::vector<GameObject*> tree;
    CollectTree(go, tree);
    for (GameObject* o : tree) o->markedForDestroy_ = true;
  }
  pendingDestroy_.push_back(object->GetInstanceID());
}

void Destroy(Object* object, float delaySeconds) {
  if (!object) return;
  ObjectId id = object->GetInstanceID();
  Runtime::Instance().delayedCalls().Add({}, delaySeconds, 0.0f, [id] {
    if (Object* o = ObjectRegistry::Resolve(id)) Runtime::Instance().Destroy(o);
  });
}

void Runtime::ProcessDestroys() {
  // Destroying may destroy more (OnDestroy hooks): drain until nothing is left.
  while (!pendingDestroy_.empty()) {
    std::vector<ObjectId> batch;
    batch.swap(pendingDestroy_);
    for (ObjectId id : batch)
      if (Object* o = ObjectRegistry::Resolve(id)) DestroyImmediate(o);
  }
}

namespace {

// True while `object` still hangs below `root` (a hook may have moved it away).
bool IsUnder(const GameObject* object, const GameObject* root) {
  for (const GameObject* o = object; o; o = o->parent())
    if (o == root) return true;
  return false;
}

}  // namespace

void Runtime::CollectDying(GameObject* object, std::vector<Ref<GameObject>>& out) {
  object->beingDestroyed_ = true;
  out.emplace_back(object);
  for (auto& child : object->children()) CollectDying(child.get(), out);
}

bool Runtime::TearDownRound(GameObject* root, const std::vector<Ref<GameObject>>& members) {
  bool worked = false;
  // A hook may move a later member out of the tree (it then lives on) or free it once moved.
  auto stillDying = [root](const Ref<GameObject>& ref) {
    GameObject* go = ref.Get();
    return go && go->beingDestroyed_ && IsUnder(go, root);
  };
  if (root->live_) {
    for (const Ref<GameObject>& ref : members)
      for (std::size_t i = 0; stillDying(ref) && i < ref->components_.size(); ++i) {
        Component* c = ref->components_[i].get();
        if (!c->enableCalled_) continue;
        worked = true;
        DeactivateComponent(c);
      }
  }
  for (const Ref<GameObject>& ref : members) {
    for (std::size_t i = 0; stillDying(ref) && i < ref->components_.size(); ++i) {
      Component* c = ref->components_[i].get();
      if (c->destroyed_) continue;
      worked = true;
      // Turned back on by an earlier hook of this teardown: off first, as everything else.
      if (c->enableCalled_ && root->live_) DeactivateComponent(c);
      if (!stillDying(ref)) break;
      const ObjectId id = c->GetInstanceID();
      c->destroyed_ = true;
      UnregisterLiveComponent(c);
      routines_.StopAllOwnedBy(id);
      delayedCalls_.CancelAllOf(id);
      if (c->awoken_) c->OnDestroy();
      routines_.StopAllOwnedBy(id);  // what its own OnDestroy started
      delayedCalls_.CancelAllOf(id);
    }
  }
  return worked;
}

void Runtime::ReviveLeavers(const std::vector<Ref<GameObject>>& seen) {
  // An object moved out of the dying tree during the hooks lives on: what its OnDisable
  // turned off comes back on (Start, already run, is not repeated).
  for (const Ref<GameObject>& ref : seen) {
    GameObject* go = ref.Get();
    if (!go || go->beingDestroyed_ || !go->live_) continue;
    for (std::size_t i = 0; ref && i < ref->components_.size(); ++i)
      if (ref->activeInHierarchy()) ActivateComponent(ref->components_[i].get());
  }
}

bool Runtime::HoldsTeardownBelow(GameObject* object) const {
  for (GameObject* busy : teardowns_)
    for (GameObject* o = busy; o; o = o->parent_)
      if (o == object) return true;
  return false;
}

void Runtime::DestroyTree(GameObject* object) {
  // Every object of the tree is flagged before the first hook runs, so a hook that destroys
  // any of them (its own object included) is ignored: this teardown frees them all. While the
  // hooks edit the hierarchy (parent changes, components made live or turned on), rounds
  // repeat over the tree as it then stands, so what they added goes too.
  std::vector<Ref<GameObject>> members;
  CollectDying(object, members);
  object->teardownRoot_ = true;
  teardowns_.push_back(object);
  std::uint64_t edits = hierarchyEdits_;
  TearDownRound(object, members);
  const bool edited = hierarchyEdits_ != edits;
  std::vector<Ref<GameObject>> seen;  // every member of every round, when the hooks edited
  while (hierarchyEdits_ != edits) {
    edits = hierarchyEdits_;
    seen.insert(seen.end(), members.begin(), members.end());
    members.clear();
    CollectDying(object, members);
    TearDownRound(object, members);
  }
  teardowns_.pop_back();
  std::unique_ptr<GameObject> owned = object->scene_->Detach(object);
  owned.reset();
  if (edited) ReviveLeavers(seen);
  FinishTeardown();
}

void Runtime::FinishTeardown() {
  if (!teardowns_.empty()) return;
  while (!deferredDestroys_.empty()) {
    std::vector<ObjectId> batch;
    batch.swap(deferredDestroys_);
    for (ObjectId id : batch)
      if (Object* o = ObjectRegistry::Resolve(id)) DestroyImmediate(o);
  }
}

void Runtime::RemoveComponentNow(Component* c) {
  GameObject* go = c->gameObject_;
  if (go->beingDestroyed_ || c->destroyed_) return;  // already on its way out
  const ObjectId id = c->GetInstanceID();
  c->destroyed_ = true;
  UnregisterLiveComponent(c);
  // While its hooks run, destroying its object (or an ancestor) waits for this removal.
  teardowns_.push_back(go);
  if (go->live_) DeactivateComponent(c);
  routines_.StopAllOwnedBy(id);
  delayedCalls_.CancelAllOf(id);
  if (c->awoken_) c->OnDestroy();
  teardowns_.pop_back();
  auto& list = go->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      list.erase(it);
      go->lookups_.clear();
      break;
    }
  FinishTeardown();
}

void Runtime::DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->beingDestroyed_) return;  // an outer teardown frees it
    if (HoldsTeardownBelow(go)) {
      deferredDestroys_.push_back(go->GetInstanceID());  // after the outer teardown's hooks
      return;
    }
    DestroyTree(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c)) {
      Debug::LogError("Destroying the transform component is not allowed");
      return;
    }
    RemoveComponentNow(c);
  }
}

void Destroy(Object* object) {
  Runtime::Instance().Destroy(object);
}
void DestroyImmediate(Object* object) {
  Runtime::Instance().DestroyImmediate(object);
}

// --- Application notifications ----------------------------------------------------------

void Runtime::CollectAwakeActive(GameObject* object, std::vector<Ref<Component>>& out) {
  if (!object->activeInHierarchy()) return;
  for (auto& c : object->components())
    if (c->awoken_ && !c->destroyed_) out.emplace_back(c.get());
  for (auto& child : object->children()) CollectAwakeActive(child.get(), out);
}

// Every awake component of every active object hears it, whether or not it wants updates
// (a save hook or a data-only singleton must hear the quit). The list is taken first: a
// notification may create, destroy or deactivate objects.
template <class Fn>
void Runtime::ForEachAwakeActive(Fn fn) {
  std::vector<Ref<Component>> refs;
  for (Scene* scene : scenes_->AllLoadedScenes())
    for (auto& root : scene->roots()) CollectAwakeActive(root.get(), refs);
  for (auto& r : refs) {
    Component* c = r.Get();
    if (c && !c->destroyed_ && c->gameObject()->activeInHierarchy()) fn(c);
  }
}

void Runtime::SendApplicationPause(bool paused) {
  ForEachAwakeActive([&](Component* c) { c->OnApplicationPause(paused); });
}

void Runtime::SendApplicationFocus(bool focused) {
  ForEachAwakeActive([&](Component* c) { c->OnApplicationFocus(focused); });
}

void Runtime::SendApplicationQuit() {
  quitRequested_ = true;
  ForEachAwakeActive([&](Component* c) { c->OnApplicationQuit(); });
  scenes_->UnloadAllWithHooks();
}

// --- Application / Time --------------------------------------------------------------------

int Application::targetFrameRate() {
  return Runtime::Instance().time().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
  Runtime::Instance().time().targetFrameRate = fps > 0 ? fps : 60;
}
void Application::Quit() {
  Runtime::Instance().RequestQuit();
}
bool Application::isQuitting() {
  return Runtime::Instance().quitRequested();
}

}  // namespace engine
