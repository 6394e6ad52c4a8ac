#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/playable_director.h"

namespace engine {
namespace {

// After the routines and delayed calls of the slot; nothing else depends on the order.
constexpr int kAnimationOrder = 100;

void AddId(std::vector<ObjectId>& list, ObjectId id) {
  if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

void RemoveId(std::vector<ObjectId>& list, ObjectId id) {
  std::erase(list, id);
}

// Calls `fn` on each live member, dropping ids whose objects are gone.
template <class T, class Fn>
void ForEachLive(std::vector<ObjectId>& list, Fn fn) {
  // Walks a copy because fn can run event handlers that enable or disable components, which would
  // change list under the loop. A member added meanwhile is first visited on the next step.
  auto snapshot = list;
  for (ObjectId id : snapshot) {
    if (T* t = dynamic_cast<T*>(ObjectRegistry::Resolve(id)))
      fn(t);
    else
      RemoveId(list, id);
  }
}

}  // namespace

AnimationSystem::AnimationSystem(Runtime& runtime) : runtime_(runtime) {
  system_ = runtime_.AddSystem(FramePhase::AfterUpdate, kAnimationOrder,
                               [this] { Step(runtime_.time().deltaTime); });
}

AnimationSystem::~AnimationSystem() {
  runtime_.RemoveSystem(system_);
}

void AnimationSystem::Add(Animator* a) {
  AddId(animators_, a->GetInstanceID());
}
void AnimationSystem::Remove(Animator* a) {
  RemoveId(animators_, a->GetInstanceID());
}
void AnimationSystem::Add(PlayableDirector* d) {
  AddId(directors_, d->GetInstanceID());
}
void AnimationSystem::Remove(PlayableDirector* d) {
  RemoveId(directors_, d->GetInstanceID());
}

void AnimationSystem::Step(double deltaTime) {
  ForEachLive<PlayableDirector>(directors_, [&](PlayableDirector* d) { d->Advance(deltaTime); });
  // Consuming triggers runs no game code: the list is walked in place, without a copy.
  std::erase_if(animators_, [](ObjectId id) {
    auto* a = dynamic_cast<Animator*>(ObjectRegistry::Resolve(id));
    if (!a) return true;
    a->ConsumeTriggers();
    return false;
  });
}

}  // namespace engine
