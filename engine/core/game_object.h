#pragma once
// GameObject: a named node of a scene with a tag, a layer, an active flag, a Transform and
// components. Objects own their children and their components; scenes own root objects.
// The component and child lists grow and shrink under hooks: never keep a reference, pointer
// or iterator into them across a call into game code; keep a Ref and look it up again.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/activation_list.h"
#include "engine/core/object.h"

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject : public Object {
 public:
  // Creates an empty active object as a root of the active scene. Its components get their
  // hooks as they are added (the scene is live).
  static GameObject* Create(std::string name);
  // Creates an object as a root of `scene` (which may still be loading: then no hooks run until
  // the scene activates).
  static GameObject* CreateIn(Scene* scene, std::string name);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  // Sets the tag (and files the object under it for FindWithTag). O(1).
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    ++layerChanges_;
  }
  // How many times an object's layer changed, in any run: results kept from layers (the
  // physics world's pairs) are redone when it moved. O(1).
  static std::uint64_t layerChanges() { return layerChanges_; }

  // The object's own active flag.
  bool activeSelf() const { return activeSelf_; }
  // Active itself and all its parents. O(1) (cached).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activates or deactivates: runs Awake/OnEnable or OnDisable on the subtree as it changes;
  // deactivation stops the subtree's routines. O(subtree).
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  // The scene the object belongs to.
  Scene* scene() const { return scene_; }

  // Adds a new component of type T; hooks run at once when the object is live and active.
  template <class T>
  T* AddComponent();
  // Adds an already constructed component (used by the registry and Instantiate).
  Component* AddComponentInstance(std::unique_ptr<Component> component);

  // First component of type T (or derived), or null. O(components) the first time, then
  // O(types asked of this object) until its components change.
  template <class T>
  T* GetComponent() const;
  // Every component of type T on this object.
  template <class T>
  std::vector<T*> GetComponents() const;
  // First T on this object or its descendants (depth first, sibling order); inactive
  // descendants only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  // Every T on this object and its descendants (depth first).
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // First T on this object or its ancestors.
  template <class T>
  T* GetComponentInParent() const;

  // All components, in attachment order (the Transform first).
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Children in sibling order. O(1), or O(children) once after removals (they leave holes
  // that the next read closes, so removing a child is O(1)).
  const std::vector<std::unique_ptr<GameObject>>& children() const {
    if (childHoles_) CloseHoles(children_, childHoles_);
    return children_;
  }
  // Parent object, or null for a root.
  GameObject* parent() const { return parent_; }
  // Slash-separated path from the scene root ("Factory/Truck1/InputArea").
  std::string Path() const;
  // True once its scene has activated (hooks run); false while a scene is still loading.
  bool IsLive() const { return live_; }
  // True after Destroy was called on it or an ancestor (it is removed at the end of the frame).
  bool IsMarkedForDestroy() const { return markedForDestroy_; }

  // The first active object named `name` in any loaded scene; a name with slashes is a path.
  static GameObject* Find(std::string_view name);
  // The first active object with the tag (in load order), or null. O(objects ever given that
  // tag, times depth) through an index; "Untagged" walks every loaded object.
  static GameObject* FindWithTag(std::string_view tag);
  // Every active object with the tag, in load order. Costs as FindWithTag.
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Transform;
  friend class Runtime;
  friend class Scene;
  friend class SceneLoader;
  friend class Instantiator;
  friend class SceneManager;

  explicit GameObject(std::string name);
  // Re-derives activeInHierarchy below a changed parent and runs the hooks of what changed.
  void ApplyParentActive(bool parentActive);
  void RefreshActive(bool parentActive, ActivationList& turnedOn, ActivationList& turnedOff);
  void SetLiveRecursive(bool live);
  // Marks this subtree as going with (or no longer going with) a teardown whose hooks are
  // running. O(subtree).
  void SetBeingDestroyedRecursive(bool dying);
  // True if a teardown already ran OnDestroy on a component of this subtree. O(subtree).
  bool HasTornDownComponents() const;
  // Sets the parent object and the transform's copy of its transform (every change of parent
  // goes through here). O(1).
  void LinkParent(GameObject* parent);

  // Sibling lists (children, scene roots): appending and taking out are O(1); taking out
  // leaves a hole (order kept) that CloseHoles removes in one pass, renumbering the siblings.
  using List = std::vector<std::unique_ptr<GameObject>>;
  static void Append(List& list, std::unique_ptr<GameObject> object);
  static std::unique_ptr<GameObject> TakeOut(List& list, std::uint32_t& holes, GameObject* object);
  static void CloseHoles(List& list, std::uint32_t& holes);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  static inline std::uint64_t layerChanges_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool live_ = false;
  bool markedForDestroy_ = false;
  bool beingDestroyed_ = false;  // its teardown hooks are running
  bool teardownRoot_ = false;    // the object that teardown was asked for (not a descendant)
  std::vector<std::unique_ptr<Component>> components_;
  // Answers of GetComponent<T> by type, dropped whenever components_ changes: game code asks
  // the same few types of the same objects every frame, and each scan is a dynamic_cast chain.
  struct ComponentLookup {
    const void* type;
    void* found;  // the T* the scan gave, or null
  };
  mutable std::vector<ComponentLookup> lookups_;
  bool freeing_ = false;  // the destructor is taking components apart: no answers are kept
  std::uint32_t siblingIndex_ = 0;  // position in the parent's children or the scene's roots
  // What every move of a transform reads (its parent, its children), side by side: a frame
  // that moves thousands of goods touches this part of each object and nothing else of it.
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  mutable std::uint32_t childHoles_ = 0;
  mutable std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine

#include "engine/core/component.h"

namespace engine {

template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(AddComponentInstance(std::make_unique<T>()));
}

namespace detail {
// One address per type, used as the key of the look-up cache.
template <class T>
const void* ComponentTypeKey() {
  static const char key = 0;
  return &key;
}
}  // namespace detail

template <class T>
T* GameObject::GetComponent() const {
  const void* key = detail::ComponentTypeKey<T>();
  for (const ComponentLookup& l : lookups_)
    if (l.type == key) return static_cast<T*>(l.found);
  T* found = nullptr;
  for (auto& c : components_)
    if ((found = dynamic_cast<T*>(c.get()))) break;
  if (!freeing_) {
    if (lookups_.capacity() == 0) lookups_.reserve(4);  // an object is asked for a few types
    lookups_.push_back({key, found});
  }
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (includeInactive || activeInHierarchy_)
    if (auto* t = GetComponent<T>()) return t;
  for (auto& child : children())
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (includeInactive || activeInHierarchy_)
    for (auto* t : GetComponents<T>()) out.push_back(t);
  for (auto& child : children())
    for (auto* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace engine
