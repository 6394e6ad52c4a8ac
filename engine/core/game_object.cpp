#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/runtime_activation.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  // Attached by hand: a new object is not live, so there is nothing to register or activate.
  t->gameObject_ = this;
  transform_ = t.get();
  components_.reserve(4);  // the transform and, mostly, a few more: one allocation
  components_.push_back(std::move(t));
}

void GameObject::LinkParent(GameObject* parent) {
  // The parent transforms count the children linked to them (an object destroyed under its
  // parent is never unlinked, so the count may stay high; it is only ever too high).
  if (parent_ && parent_->transform_->linkedChildren_ > 0) --parent_->transform_->linkedChildren_;
  parent_ = parent;
  transform_->parent_ = parent ? parent->transform_ : nullptr;
  if (parent) ++parent->transform_->linkedChildren_;
}

GameObject::~GameObject() {
  // Children first, then components (the Transform last), so handles die bottom-up.
  children_.clear();
  // Set before the components go: a GetComponent call made during their teardown is then answered
  // but not cached, so no pointer to a component about to die is kept.
  freeing_ = true;
  lookups_.clear();
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name) {
  Scene* scene = Scenes().GetActiveScene();
  if (!scene) scene = Scenes().CreateScene("Untitled");
  return CreateIn(scene, std::move(name));
}

GameObject* GameObject::CreateIn(Scene* scene, std::string name) {
  std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
  GameObject* raw = object.get();
  raw->scene_ = scene;
  scene->AdoptRoot(std::move(object));
  if (scene->isLoaded()) RuntimeActivation::MakeLive(Runtime::Instance(), raw);
  return raw;
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  lookups_.clear();
  if (live_) {
    Runtime& rt = Runtime::Instance();
    // As when an object goes live: only what has a per-frame hook joins the update list (a
    // component added to each of many goods, such as thrown money, must cost no frame).
    if (raw->WantsUpdates()) RuntimeActivation::RegisterLiveComponent(rt, raw);
    if (activeInHierarchy_) RuntimeActivation::ActivateComponent(rt, raw);
  }
  return raw;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A root counts as having an active parent. Under an inactive parent only the own flag changes,
  // and no hooks run.
  ApplyParentActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::ApplyParentActive(bool parentActive) {
  // Handles from the start: a hook run for one object may destroy any other of either list.
  ActivationList on, off;
  // All flags of the subtree are final before the first hook runs, so a hook never sees a
  // half-updated tree.
  RefreshActive(parentActive, on, off);
  if (live_ && (!on.empty() || !off.empty()))
    RuntimeActivation::HandleActivation(Runtime::Instance(), on, off);
}

void GameObject::RefreshActive(bool parentActive, ActivationList& turnedOn,
                               ActivationList& turnedOff) {
  bool now = parentActive && activeSelf_;
  // Children depend on this object only through this value, so an unchanged value ends the branch.
  // A child with its own flag off stays off when its parent turns on, and its subtree is skipped.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  (now ? turnedOn : turnedOff).Add(Ref<GameObject>(this));
  for (auto& child : children()) child->RefreshActive(now, turnedOn, turnedOff);
}

void GameObject::SetLiveRecursive(bool live) {
  live_ = live;
  for (auto& child : children()) child->SetLiveRecursive(live);
}

void GameObject::Append(List& list, std::unique_ptr<GameObject> object) {
  // The index is the object's slot in the list; TakeOut relies on this to find it without a
  // search.
  object->siblingIndex_ = static_cast<std::uint32_t>(list.size());
  list.push_back(std::move(object));
}

// Taking B from [A, B, C] leaves [A, hole, C] with holes at 1. Taking C next pops its slot and
// then the hole, leaving [A] and holes at 0.
std::unique_ptr<GameObject> GameObject::TakeOut(List& list, std::uint32_t& holes,
                                                GameObject* object) {
  std::uint32_t at = object->siblingIndex_;
  // Null means the object is not in this list, which is left unchanged.
  if (at >= list.size() || list[at].get() != object) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(list[at]);
  if (at + 1 == list.size()) {
    list.pop_back();
    while (!list.empty() && !list.back()) {  // holes at the end go at once
      list.pop_back();
      --holes;
    }
  } else {
    ++holes;
  }
  return owned;
}

void GameObject::CloseHoles(List& list, std::uint32_t& holes) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) continue;
    // [A, hole, C] becomes [A, C], and C's index drops from 2 to 1.
    list[i]->siblingIndex_ = static_cast<std::uint32_t>(out);
    if (out != i) list[out] = std::move(list[i]);
    ++out;
  }
  // The slots cut off here are holes or were moved from, so no object is destroyed.
  list.resize(out);
  holes = 0;
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

namespace {

template <class Visit>
bool VisitActive(const GameObject* object, Visit& visit) {
  // Everything below an inactive object is inactive too, so the branch can be skipped whole.
  if (!object->activeInHierarchy()) return false;
  if (visit(object)) return true;
  for (auto& child : object->children())
    if (VisitActive(child.get(), visit)) return true;
  return false;
}

template <class Visit>
void VisitAllLoaded(Visit visit) {
  for (Scene* scene : Scenes().AllLoadedScenes())
    for (auto& root : scene->roots())
      if (VisitActive(root.get(), visit)) return;
}

}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  if (name.find('/') != std::string_view::npos) {
    // An inactive match does not end the search: the next scene is tried.
    for (Scene* scene : Scenes().AllLoadedScenes())
      if (GameObject* o = scene->FindByPath(name); o && o->activeInHierarchy()) return o;
    return nullptr;
  }
  const GameObject* found = nullptr;
  VisitAllLoaded([&](const GameObject* o) {
    if (o->name() != name) return false;
    found = o;
    return true;
  });
  return const_cast<GameObject*>(found);
}

namespace {

// Keeps the entries of live objects that still carry the tag, each once.
void Prune(Runtime::TagList& list, std::string_view tag) {
  auto& ids = list.ids;
  // SetTag leaves the entry under the old tag behind, so re-tagged objects are dropped here along
  // with dead ones.
  std::erase_if(ids, [&](ObjectId id) {
    auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(id));
    return !go || go->tag() != tag;
  });
  auto byId = [](ObjectId a, ObjectId b) { return a.index < b.index; };
  std::sort(ids.begin(), ids.end(), byId);
  // An object that went from tag A to B and back to A is filed twice under A; sorting puts the two
  // entries side by side for removal.
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  // With 10 entries left the next prune comes at 36, so its cost is spread over many additions.
  list.pruneAt = 2 * ids.size() + 16;
}

}  // namespace

void GameObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  tag_ = std::move(tag);
  if (tag_ == "Untagged") return;
  Runtime::TagList& list = Runtime::Instance().tagIndex()[tag_];
  list.ids.push_back(GetInstanceID());
  if (list.ids.size() >= list.pruneAt) Prune(list, tag_);
}

namespace {

// Where an object comes in the walk of FindWithTag: its scene's place among the loaded scenes,
// then the sibling indexes from its root down.
std::vector<std::size_t> WalkPosition(const GameObject* object, const std::vector<Scene*>& scenes) {
  // Filled from the object up to its scene, then reversed. The child at index 2 of root 1 in the
  // first scene collects 2, 1, 0 and returns {0, 1, 2}.
  std::vector<std::size_t> key;
  for (const GameObject* o = object; o; o = o->parent()) {
    if (o->parent())
      o->parent()->children();  // closes holes, so sibling indexes are current
    else
      o->scene()->roots();
    key.push_back(o->transform()->GetSiblingIndex());
  }
  std::size_t sceneAt = 0;
  while (sceneAt < scenes.size() && scenes[sceneAt] != object->scene()) ++sceneAt;
  key.push_back(sceneAt);
  return {key.rbegin(), key.rend()};
}

// The active objects of loaded scenes that carry `tag`, in walk order. Stale index entries
// (dead or re-tagged objects) are dropped on the way.
std::vector<GameObject*> TaggedActive(std::string_view tag) {
  auto& index = Runtime::Instance().tagIndex();
  auto it = index.find(std::string(tag));
  if (it == index.end()) return {};
  // After this every id resolves to a live object with the tag, which is why the loop below does
  // not test for null.
  Prune(it->second, tag);
  std::vector<Scene*> scenes = Scenes().AllLoadedScenes();
  std::vector<std::pair<std::vector<std::size_t>, GameObject*>> found;
  for (ObjectId id : it->second.ids) {
    auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(id));
    if (!go->activeInHierarchy() || !go->scene() || !go->scene()->isLoaded()) continue;
    found.emplace_back(WalkPosition(go, scenes), go);
  }
  // Keys compare element by element and a shorter prefix comes first, so a parent {0, 1} precedes
  // its child {0, 1, 2}, as in a depth-first walk.
  std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<GameObject*> out;
  for (auto& f : found) out.push_back(f.second);
  return out;
}

// The first of TaggedActive(tag) without ordering the lot when only one object qualifies (the
// usual case: components ask for the main camera when they switch on).
GameObject* FirstTaggedActive(std::string_view tag) {
  auto& index = Runtime::Instance().tagIndex();
  auto it = index.find(std::string(tag));
  if (it == index.end()) return nullptr;
  Prune(it->second, tag);
  GameObject* only = nullptr;
  for (ObjectId id : it->second.ids) {
    auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(id));
    if (!go->activeInHierarchy() || !go->scene() || !go->scene()->isLoaded()) continue;
    // A second candidate makes the order matter, so the full sorted search decides.
    if (only) {
      std::vector<GameObject*> tagged = TaggedActive(tag);
      return tagged.empty() ? nullptr : tagged.front();
    }
    only = go;
  }
  return only;
}

}  // namespace

GameObject* GameObject::FindWithTag(std::string_view tag) {
  // SetTag never files "Untagged", so the index cannot answer for it and the scenes are walked
  // instead.
  if (tag != "Untagged") return FirstTaggedActive(tag);
  const GameObject* found = nullptr;
  VisitAllLoaded([&](const GameObject* o) {
    if (o->tag() != tag) return false;
    found = o;
    return true;
  });
  return const_cast<GameObject*>(found);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  if (tag != "Untagged") return TaggedActive(tag);
  std::vector<GameObject*> out;
  VisitAllLoaded([&](const GameObject* o) {
    if (o->tag() == tag) out.push_back(const_cast<GameObject*>(o));
    // Returning false keeps the walk going, so every match is collected.
    return false;
  });
  return out;
}

void GameObject::SetBeingDestroyedRecursive(bool dying) {
  beingDestroyed_ = dying;
  for (auto& child : children()) child->SetBeingDestroyedRecursive(dying);
}

bool GameObject::HasTornDownComponents() const {
  for (auto& c : components_)
    if (c->destroyed_) return true;
  for (auto& child : children())
    if (child->HasTornDownComponents()) return true;
  return false;
}

}  // namespace engine
