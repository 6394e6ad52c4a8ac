/*
 * Owns a scene's root objects in order and passes that ownership on when an object is detached,
 * adopted or moved to another scene. Removals are counted as holes in the list, and roots() closes
 * them before handing it out.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

Scene::Scene(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}
Scene::~Scene() = default;

const std::vector<std::unique_ptr<GameObject>>& Scene::roots() const {
  if (rootHoles_) GameObject::CloseHoles(roots_, rootHoles_);
  return roots_;
}

GameObject* Scene::FindByPath(std::string_view path) const {
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& root : roots()) {
    // A matching root that lacks the rest of the path does not end the search, so a later root of
    // the same name can still answer. For "Factory/Truck1", slash is 7 and Find gets "Truck1".
    if (root->name() != first) continue;
    if (slash == std::string_view::npos) return root.get();
    if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

std::unique_ptr<GameObject> Scene::Detach(GameObject* object) {
  if (GameObject* parent = object->parent_)
    return GameObject::TakeOut(parent->children_, parent->childHoles_, object);
  return GameObject::TakeOut(roots_, rootHoles_, object);
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object) {
  object->LinkParent(nullptr);
  GameObject::Append(roots_, std::move(object));
}

void Scene::TakeObjectsOf(Scene& other) {
  std::vector<GameObject*> stack;
  other.roots();  // closes holes
  for (auto& root : other.roots_) {
    stack.push_back(root.get());
    while (!stack.empty()) {
      GameObject* object = stack.back();
      stack.pop_back();
      object->scene_ = this;
      for (auto& child : object->children()) stack.push_back(child.get());
    }
    GameObject::Append(roots_, std::move(root));
  }
  // The moves left only null pointers here, so the slots and the hole count are cleared together.
  other.roots_.clear();
  other.rootHoles_ = 0;
}

}  // namespace engine
