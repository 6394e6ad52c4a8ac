#pragma once
// A scene component singleton kept under the application object "_AppObject": the first one
// wins and any later one removes its whole object. T names its object through
// `static constexpr const char* kFullTypeName` (with namespace, "game.Foo").
//
// Like PersistentSingleton, the instance is held per runtime (see persistent_singleton.h).
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace BV {

namespace detail {
template <class T>
struct AppSlot : engine::Service {
  explicit AppSlot(engine::Runtime& /*runtime*/) {}
  engine::Ref<T> instance;
};
}  // namespace detail

template <class T>
class AppSingleton : public engine::Component {
 public:
  // The instance: the stored one, else the first active T in the loaded scenes, else a new
  // object named T::kFullTypeName under "_AppObject" (a root when there is no such object).
  // O(objects) when it has to search; main thread.
  static T* Instance() {
    auto& slot = Slot();
    if (!slot.instance) {
      T* found = engine::FindObjectOfType<T>();
      if (!found) {
        engine::GameObject* go = engine::GameObject::Create(T::kFullTypeName);
        if (engine::GameObject* app = engine::GameObject::Find("_AppObject"))
          go->transform()->SetParent(app->transform());
        found = go->AddComponent<T>();
      }
      slot.instance = found;
    }
    return slot.instance.Get();
  }

  // A second instance removes its own object; the first becomes the instance.
  void Awake() override {
    auto& slot = Slot();
    if (slot.instance && slot.instance.Get() != this) {
      engine::Destroy(gameObject());
      return;
    }
    slot.instance = static_cast<T*>(this);
  }

 private:
  static detail::AppSlot<T>& Slot() {
    return engine::Runtime::Instance().GetService<detail::AppSlot<T>>();
  }
};

}  // namespace BV
