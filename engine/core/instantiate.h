#pragma once
// Instantiate: a deep copy of an object, its children and every registered component with its
// described field values. References inside the copied hierarchy point at the copies;
// references outside it stay as they are. The copy's root is named "<name>(Clone)" and is
// made live at once (Awake/OnEnable run now if it is active; Start next frame).
// Components of unregistered types cannot be copied: they are left out with an error line.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

// Copy as a root of the active scene, with the original's local pose. O(objects + fields).
GameObject* Instantiate(const GameObject* original);
// Copy under `parent` (null: root). The original's local pose becomes the copy's local pose,
// or, with `worldPositionStays`, its world pose is kept.
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);
// Copy placed at a world position and rotation, under `parent` if given.
GameObject* Instantiate(const GameObject* original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);

// Component forms: copy the component's object and return the matching copy of the component.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
  return MatchingComponent(original, Instantiate(original->gameObject(), parent));
}
template <class T>
T* Instantiate(const T* original, const glm::vec3& position, const glm::quat& rotation,
               Transform* parent = nullptr) {
  return MatchingComponent(original, Instantiate(original->gameObject(), position, rotation, parent));
}

// The component of `copy` at the same place as `original` in its object; null when missing.
template <class T>
T* MatchingComponent(const T* original, GameObject* copy) {
  if (!copy) return nullptr;
  const GameObject* src = original->gameObject();
  const auto& comps = src->components();
  for (std::size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == original) {
      // Skipped (unregistered) components shift the order: fall back to the first T.
      if (i < copy->components().size())
        if (auto* t = dynamic_cast<T*>(copy->components()[i].get())) return t;
      return copy->GetComponent<T>();
    }
  return nullptr;
}

}  // namespace engine
