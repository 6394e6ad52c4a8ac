#pragma once
// A scene component that is found or created on first use and then survives scene loads (the
// game's managers). T names its scene object through `static constexpr const char* kTypeName`
// (the class name without namespace).
//
// The "static" instance and shutting-down flag live in a runtime service, so they last exactly
// as long as the runtime (the whole run in the game; one test case after Runtime::Reset()).
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace BV {

namespace detail {
// Per-runtime state of one singleton type.
template <class T>
struct SingletonSlot : engine::Service {
  explicit SingletonSlot(engine::Runtime& /*runtime*/) {}
  engine::Ref<T> instance;
  bool shuttingDown = false;
};
}  // namespace detail

template <class T>
class PersistentSingleton : public engine::Component {
 public:
  // The instance: the stored one, else the first active T in the loaded scenes, else a new
  // object named T::kTypeName carrying a new T; it is moved to the persistent scene. Null once
  // shutting down (after the instance's destruction or application quit). O(objects) when it
  // has to search; main thread; not during Runtime::Reset().
  static T* Instance() {
    auto& slot = Slot();
    if (!slot.instance && !slot.shuttingDown) {
      T* found = engine::FindObjectOfType<T>();
      if (!found) {
        engine::GameObject* go = engine::GameObject::Create(T::kTypeName);
        found = go->AddComponent<T>();
      }
      slot.instance = found;
      engine::DontDestroyOnLoad(found->gameObject());
    }
    return slot.instance.Get();
  }
  // Makes sure the instance exists (same as Instance()).
  static void CreateInstance() { Instance(); }
  // True once no instance will be found or created any more in this run.
  static bool ShuttingDown() {
    auto* slot = engine::Runtime::Instance().FindService<detail::SingletonSlot<T>>();
    return slot && slot->shuttingDown;
  }

  // Sets up the per-run state so teardown never has to create it.
  void Awake() override { Slot(); }
  // Stops finding and creating instances: the manager is going away with the run.
  void OnDestroy() override { MarkShuttingDown(false); }
  void OnApplicationQuit() override { MarkShuttingDown(true); }

 protected:
  // The base's destroy step, for derived classes that replace OnDestroy but still want it.
  static void MarkShuttingDown(bool forgetInstance) {
    auto* slot = engine::Runtime::Instance().FindService<detail::SingletonSlot<T>>();
    if (!slot) return;
    slot->shuttingDown = true;
    if (forgetInstance) slot->instance.Reset();
  }

 private:
  static detail::SingletonSlot<T>& Slot() {
    return engine::Runtime::Instance().GetService<detail::SingletonSlot<T>>();
  }
};

}  // namespace BV
