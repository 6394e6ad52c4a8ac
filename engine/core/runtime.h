#pragma once
// The runtime: scenes, the frame loop and the services of the engine's modules.
//
// One frame (Step), in order:
//  1. Input systems sample the pointer.
//  2. Scene operations: loads and unloads requested earlier proceed; newly activated scenes'
//     objects get Awake then OnEnable, per component, in file order.
//  3. Start for every component enabled since the last frame (before its first Update).
//  4. Physics systems (bodies move, then trigger and contact notifications).
//  5. Update on every enabled component of every active object, in load order.
//  6. Routines waiting for the next frame, seconds or a condition resume; due delayed calls
//     run; tweens and agents advance (after-Update systems).
//  7. LateUpdate.
//  8. Objects destroyed during the frame are removed (OnDisable, OnDestroy, routines stopped,
//     handles null). This is after the updates and before rendering.
//  9. Render systems (not in headless runs).
// 10. Routines waiting for the end of the frame resume.
// Instantiated or re-activated objects get Awake/OnEnable at once; their Start runs at step 3
// of the next frame (so they are not updated in the frame that made them).
//
// Engine rule: no reference, pointer or iterator into growable storage (the update list, the
// start queue, an object's components or children, a scene's roots) is held across a call into
// game code (a hook, a callback, a routine's condition); such code may add or remove anything,
// so the runtime takes handles first and looks objects up again by id afterwards.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/run_context.h"
#include "engine/core/activation_list.h"
#include "engine/core/destroy.h"
#include "engine/core/object.h"
#include "engine/core/service.h"
#include "engine/routine/delayed_calls.h"
#include "engine/routine/routine_scheduler.h"

namespace engine {

class Component;
class GameObject;
class SceneManager;

enum class FramePhase : std::uint8_t {
  Input,
  Physics,
  AfterUpdate,
  Render,
  EndOfFrame,
};

struct TimeState {
  double time = 0.0;
  double unscaledTime = 0.0;
  double deltaTime = 0.0;
  double unscaledDeltaTime = 0.0;
  double realtime = 0.0;
  double timeScale = 1.0;
  std::uint64_t frameCount = 0;
  int targetFrameRate = 60;
  bool wallClock = false;
};

class Runtime {
 public:
  // The living runtime (the run context's, engine/base/run_context.h), made on first use. O(1).
  static Runtime& Instance();
  // Tears the living runtime down (objects destroyed without hooks, services dropped) and
  // starts a fresh one. For tests and the command line; never during a frame.
  static void Reset();

  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Which runtime of the process this is: 1 for the first, one more for each made since. The
  // one per-process count the modules read, so handles kept across a reset (tweens) can be
  // told apart from the new runtime's. O(1).
  std::uint32_t serial() const { return serial_; }
  // The ids of this runtime's objects (current while the runtime lives; see object_id.h).
  ObjectIdTable& ids() { return ids_; }

  // Runs one frame (see the order above). Not re-entrant.
  void Step();
  // Runs `frames` frames.
  void RunFrames(std::uint64_t frames);
  // Uses the wall clock (windowed play) instead of the deterministic one.
  void UseWallClock(bool wall) { time_.wallClock = wall; }

  using SystemId = std::uint32_t;
  // Registers a per-frame function at a phase; lower `order` runs first. O(systems).
  SystemId AddSystem(FramePhase phase, int order, std::function<void()> fn);
  void RemoveSystem(SystemId id);

  // The module service of type S, created on first use (S(Runtime&) constructor).
  template <class S>
  S& GetService();
  // The service if it exists, else null.
  template <class S>
  S* FindService();

  SceneManager& scenes() { return *scenes_; }
  RoutineScheduler& routines() { return routines_; }
  DelayedCalls& delayedCalls() { return delayedCalls_; }
  TimeState& time() { return time_; }
  bool InFrame() const { return inFrame_; }

  // Marks an object (GameObject or Component) for removal at step 8 of this frame.
  void Destroy(Object* object);
  // Removes an object now: OnDisable, OnDestroy, routines stopped, memory freed. Called from
  // a teardown's own hooks (OnDisable / OnDestroy), it is safe: an object already being torn
  // down is ignored (the outer teardown frees it), and an ancestor of what is being torn down
  // is destroyed right after the outer teardown ends. Nothing is freed while its hooks run.
  // What a hook parents below the dying tree (new objects, copies, components) goes with it
  // through the same hooks; what a hook moves out of it lives on and is turned back on, unless
  // its OnDestroy already ran (that move is refused with an error line).
  void DestroyImmediate(Object* object);

  // Application notifications, delivered to every awake component of every active object
  // (also those that want no updates), in scene and hierarchy order. O(objects).
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  // OnApplicationQuit for everyone, then every scene is torn down with its hooks.
  void SendApplicationQuit();
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  // Objects by tag (every tag but "Untagged"), for GameObject::FindWithTag. Entries go stale
  // when an object dies or is re-tagged; look-ups drop those, and so does filing once a list
  // has doubled since it was last pruned (amortised O(1)).
  struct TagList {
    std::vector<ObjectId> ids;
    std::size_t pruneAt = 16;
  };
  std::unordered_map<std::string, TagList>& tagIndex() { return tagIndex_; }

  // Counts an edit of the hierarchy (a change of parent); with the runtime's own counting of
  // components made live or turned on, it tells a teardown whether its hooks added or moved
  // anything. O(1).
  void NoteHierarchyEdit() { ++hierarchyEdits_; }

  // Every component of live objects in load order (null entries are removed ones).
  const std::vector<Component*>& liveComponents() const { return updateList_; }

 private:
  // Only Instance and Reset make and end runtimes: the one that lives is the installed one.
  Runtime();
  ~Runtime();

  // The activation plumbing, reached by engine/core alone (engine/core/runtime_activation.h).
  friend class RuntimeActivation;
  void RegisterLiveComponent(Component* c);
  void UnregisterLiveComponent(Component* c);
  // The lists hold handles, as a hook may destroy any object of either list.
  void HandleActivation(std::span<const Ref<GameObject>> turnedOn,
                        std::span<const Ref<GameObject>> turnedOff);
  void ActivateComponent(Component* c);
  void DeactivateComponent(Component* c);
  // Makes a detached tree live: registers components, runs activation hooks if active.
  void MakeLive(GameObject* root);

  struct System {
    SystemId id;
    FramePhase phase;
    int order;
    std::function<void()> fn;
  };

  void AdvanceTime();
  void RunSystems(FramePhase phase);
  void RunStarts();
  void RunUpdates(bool late);
  void ProcessDestroys();
  void CompactUpdateList();
  void DestroyTree(GameObject* object);
  // Lists a subtree pre-order as handles, flagging each object as going with a teardown.
  // O(subtree). Calls no game code.
  static void CollectDying(GameObject* object, std::vector<Ref<GameObject>>& out);
  // One pass of OnDisable, then OnDestroy, over `members` (the tree below `root`, pre-order)
  // that still hang below it. True if any hook ran. O(tree).
  bool TearDownRound(GameObject* root, const std::vector<Ref<GameObject>>& members);
  // Turns back on what left a dying tree during its hooks. O(objects seen).
  void ReviveLeavers(const std::vector<Ref<GameObject>>& seen);
  void RemoveComponentNow(Component* c);
  bool HoldsTeardownBelow(GameObject* object) const;
  void FinishTeardown();
  void ActivateAll(std::span<const Ref<GameObject>> objects);
  // Marks `object` and its descendants live, registers their updating components and lists
  // them (depth first) in `out`. O(objects). Calls no game code.
  void MarkLive(GameObject* object, ActivationList& out);
  void QueueStart(Component* c);
  template <class Fn>
  void ForEachAwakeActive(Fn fn);
  static void CollectAwakeActive(GameObject* object, std::vector<Ref<Component>>& out);

  RunContext run_;  // first, so it outlives every other member (see Reset)
  std::uint32_t serial_;
  ObjectIdTable ids_;  // the ids of this runtime's objects; outlives everything below
  TimeState time_;
  std::unique_ptr<SceneManager> scenes_;
  RoutineScheduler routines_;
  DelayedCalls delayedCalls_;
  std::vector<System> systems_;
  SystemId nextSystemId_ = 0;
  std::vector<Component*> updateList_;
  std::size_t removedInList_ = 0;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Component>> startsRunning_;  // the queue being run (RunStarts)
  std::vector<ObjectId> pendingDestroy_;
  std::unordered_map<std::string, TagList> tagIndex_;
  std::vector<GameObject*> teardowns_;      // objects whose teardown hooks are running
  std::vector<ObjectId> deferredDestroys_;  // asked for during those hooks
  std::vector<std::unique_ptr<Service>> services_;  // by detail::ServiceSlot<S>()
  std::vector<std::size_t> serviceOrder_;            // slots in the order they were made
  std::uint64_t hierarchyEdits_ = 0;  // see NoteHierarchyEdit
  bool inFrame_ = false;
  bool quitRequested_ = false;
  double wallStart_ = 0.0;
  double lastWall_ = 0.0;
};

namespace detail {
// A small number per service type, the same in every runtime, handed out on first use:
// services are found by it, without hashing the type's name at every look-up.
std::size_t NextServiceSlot();
template <class S>
std::size_t ServiceSlot() {
  static const std::size_t slot = NextServiceSlot();
  return slot;
}
}  // namespace detail

template <class S>
S& Runtime::GetService() {
  const std::size_t slot = detail::ServiceSlot<S>();
  if (slot < services_.size() && services_[slot]) return static_cast<S&>(*services_[slot]);
  auto service = std::make_unique<S>(*this);  // its constructor may ask for other services
  S& ref = *service;
  if (slot >= services_.size()) services_.resize(slot + 1);
  services_[slot] = std::move(service);
  serviceOrder_.push_back(slot);
  return ref;
}

template <class S>
S* Runtime::FindService() {
  const std::size_t slot = detail::ServiceSlot<S>();
  return slot < services_.size() ? static_cast<S*>(services_[slot].get()) : nullptr;
}

}  // namespace engine
