#include "engine/core/scene.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

Scene::Scene(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

GameObject* Scene::FindByPath(std::string_view path) const {
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& root : roots_) {
    if (root->name() != first) continue;
    if (slash == std::string_view::npos) return root.get();
    if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

std::unique_ptr<GameObject> Scene::Detach(GameObject* object) {
  auto& list = object->parent_ ? object->parent_->children_ : roots_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == object) {
      std::unique_ptr<GameObject> owned = std::move(*it);
      list.erase(it);
      return owned;
    }
  }
  return nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object) {
  object->parent_ = nullptr;
  roots_.push_back(std::move(object));
}

void Scene::TakeObjectsOf(Scene& other) {
  std::vector<GameObject*> stack;
  for (auto& root : other.roots_) {
    stack.push_back(root.get());
    while (!stack.empty()) {
      GameObject* object = stack.back();
      stack.pop_back();
      object->scene_ = this;
      for (auto& child : object->children()) stack.push_back(child.get());
    }
    roots_.push_back(std::move(root));
  }
  other.roots_.clear();
}

}  // namespace engine
