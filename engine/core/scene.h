#pragma once
// Scene: a named set of root objects loaded from a scene file (or made empty in code).
// The root list changes under hooks: never keep a reference, pointer or iterator into it across
// a call into game code.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name, std::string path = {});
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // The file the scene came from (empty for scenes made in code).
  const std::string& path() const { return path_; }
  // True from activation until unloaded.
  bool isLoaded() const { return loaded_; }
  std::size_t rootCount() const { return roots_.size() - rootHoles_; }
  // Root objects in order. O(1), or O(roots) once after removals (see GameObject::children).
  const std::vector<std::unique_ptr<GameObject>>& roots() const;
  // The object at a slash-separated path from the roots ("Factory/Truck1"), or null.
  GameObject* FindByPath(std::string_view path) const;

 private:
  friend class Runtime;
  friend class SceneManager;
  friend class SceneLoader;
  friend class GameObject;
  friend class Transform;
  friend class Instantiator;

  // Removes an object from its parent's children or from the roots and hands it over.
  std::unique_ptr<GameObject> Detach(GameObject* object);
  // Appends an object (already detached) as the last root.
  void AdoptRoot(std::unique_ptr<GameObject> object);
  // Moves every root of `other` (not live) to the end of this scene's roots, in order.
  // O(objects moved).
  void TakeObjectsOf(Scene& other);

  std::string name_;
  std::string path_;
  bool loaded_ = false;
  mutable std::uint32_t rootHoles_ = 0;
  mutable std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
