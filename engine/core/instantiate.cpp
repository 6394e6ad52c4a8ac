/*
 * Makes deep copies of object trees in two passes: first the objects and components are built and
 * each original is mapped to its copy, then the described fields are copied with that map. Place
 * drives the order: build, hand to the scene, set parent and pose, and only then make live.
 */
#include "engine/core/instantiate.h"

#include "engine/base/small_list.h"
#include "engine/core/component_registry.h"
#include "engine/core/runtime.h"
#include "engine/core/runtime_activation.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"

namespace engine {

class Instantiator {
 public:
  // Builds the copy (not yet placed, not live) into `scene`, its root named `name`.
  GameObject* Copy(const GameObject* original, Scene* scene, std::string name) {
    GameObject* root = CloneTree(original, scene, nullptr, std::move(name));
    // Waits for the whole tree because a field may refer to an object or component cloned later;
    // by now the map holds them all.
    for (auto& [src, dst, type] : pairs_)
      CopyDescribedFields(type->fields, type->self(const_cast<Component*>(src)), type->self(dst), ctx_);
    return root;
  }

 private:
  struct Pair {
    const Component* src;
    Component* dst;
    const ComponentType* type;
  };

  GameObject* CloneTree(const GameObject* src, Scene* scene, GameObject* parent, std::string name) {
    std::unique_ptr<GameObject> made(new GameObject(std::move(name)));
    GameObject* go = made.get();
    go->scene_ = scene;
    // Goes through SetTag, not a plain assignment, so that the copy is also filed in the tag
    // index.
    go->SetTag(src->tag_);
    go->layer_ = src->layer_;
    go->activeSelf_ = src->activeSelf_;
    // The copy's root is worked out as if it had no parent, even when Place later puts it under
    // one.
    go->activeInHierarchy_ = src->activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    go->LinkParent(parent);
    if (parent)
      GameObject::Append(parent->children_, std::move(made));
    else
      pending_ = std::move(made);
    Transform* t = go->transform();
    t->SetLocalPosition(src->transform()->localPosition());
    t->SetLocalRotation(src->transform()->localRotation());
    t->SetLocalScale(src->transform()->localScale());
    Map(src, go);
    // Transforms have ids of their own, so a reference to one needs its own entry.
    Map(src->transform(), t);
    CloneComponents(src, go);
    // The new root stays outside any tree until Place, so copying an object under itself does not
    // walk into the copy.
    for (auto& child : src->children()) CloneTree(child.get(), scene, go, child->name());
    return go;
  }

  void CloneComponents(const GameObject* src, GameObject* go) {
    auto& registry = ComponentRegistry::Instance();
    go->components_.reserve(src->components_.size());
    for (auto& c : src->components_) {
      // The constructor already made the copy's Transform, and CloneTree copies the pose.
      if (c.get() == src->transform()) continue;
      const ComponentType* type = registry.TypeOf(c.get());
      if (!type) {
        Debug::LogError("Instantiate: a component of an unregistered type on \"" + src->Path() +
                        "\" cannot be copied and was left out");
        continue;
      }
      std::unique_ptr<Component> copy = registry.Create(*type);
      copy->SetEnabled(c->enabled());
      // The copy is not live yet, so attaching runs no hooks while its fields still hold defaults.
      Component* raw = go->AddComponentInstance(std::move(copy));
      Map(c.get(), raw);
      pairs_.Add({c.get(), raw, type});
    }
  }

  void Map(const Object* src, Object* dst) { ctx_.Add(src->GetInstanceID(), dst); }

 public:
  // Hands the built copy to its scene as a root.
  void AdoptInto(Scene* scene) { scene->AdoptRoot(std::move(pending_)); }

 private:
  // Owns the new root, and through it the whole copy, until AdoptInto.
  std::unique_ptr<GameObject> pending_;

 private:
  CopyContext ctx_;
  SmallList<Pair, 8> pairs_;  // most copies are of one object with a few components
};

namespace {

GameObject* Place(const GameObject* original, Transform* parent, bool keepWorld,
                  const glm::vec3* position, const glm::quat* rotation) {
  if (!original) return nullptr;
  Scene* scene = parent ? parent->gameObject()->scene() : Scenes().GetActiveScene();
  if (!scene) scene = Scenes().CreateScene("Untitled");
  Instantiator inst;
  GameObject* copy = inst.Copy(original, scene, original->name() + "(Clone)");
  inst.AdoptInto(scene);
  if (parent) {
    // Take an original at local x 2 under a parent at 10, copied under a parent at 30, with no
    // rotation or scaling. It ends at world 32, or at 12 with keepWorld.
    if (keepWorld) {
      copy->transform()->SetPosition(original->transform()->position());
      copy->transform()->SetRotation(original->transform()->rotation());
    }
    copy->transform()->SetParent(parent, keepWorld);
  }
  // Comes after parenting: set earlier, these world values would be taken as local ones by
  // SetParent without keepWorld.
  if (position) copy->transform()->SetPosition(*position);
  if (rotation) copy->transform()->SetRotation(*rotation);
  // Last, so that the first hooks see the final parent, pose and field values.
  if (scene->isLoaded()) RuntimeActivation::MakeLive(Runtime::Instance(), copy);
  return copy;
}

}  // namespace

GameObject* Instantiate(const GameObject* original) {
  return Place(original, nullptr, false, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  return Place(original, parent, worldPositionStays, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
  // The pose is given, so there is no need to keep the original's world pose.
  return Place(original, parent, false, &position, &rotation);
}

}  // namespace engine
