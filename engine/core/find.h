#pragma once
// Look-ups over every loaded scene (the persistent one included), in load order.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace engine {

namespace detail {
template <class T, class Visit>
bool VisitComponents(GameObject* go, bool includeInactive, Visit& visit) {
  if (!includeInactive && !go->activeInHierarchy()) return false;
  for (auto& c : go->components())
    if (auto* t = dynamic_cast<T*>(c.get()))
      if (visit(t)) return true;
  for (auto& child : go->children())
    if (VisitComponents<T>(child.get(), includeInactive, visit)) return true;
  return false;
}
template <class T, class Visit>
void VisitAll(bool includeInactive, Visit visit) {
  for (Scene* scene : Scenes().AllLoadedScenes())
    for (auto& root : scene->roots())
      if (VisitComponents<T>(root.get(), includeInactive, visit)) return;
}
}  // namespace detail

// The first component of type T on an active object (or any, with includeInactive). O(objects).
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  detail::VisitAll<T>(includeInactive, [&](T* t) {
    found = t;
    return true;
  });
  return found;
}

// Every component of type T on active objects (or all, with includeInactive). O(objects).
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  detail::VisitAll<T>(includeInactive, [&](T* t) {
    out.push_back(t);
    return false;
  });
  return out;
}

// Moves a root object (and its children) to the persistent scene.
inline void DontDestroyOnLoad(GameObject* object) { Scenes().DontDestroyOnLoad(object); }

}  // namespace engine
