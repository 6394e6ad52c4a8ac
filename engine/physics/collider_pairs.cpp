#include "engine/physics/collider_pairs.h"

#include <algorithm>
#include <iterator>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

namespace engine {
namespace {

Collider* ColliderOf(ObjectId id) {
  return static_cast<Collider*>(ObjectRegistry::Resolve(id));
}

// Both sides of a pair, looked up again by id: a handler may have destroyed or switched off
// either one, and then the pair's remaining notifications are dropped.
bool ResolveBoth(const ColliderPair& p, Collider*& a, Collider*& b) {
  a = ColliderOf(p.a);
  b = ColliderOf(p.b);
  return a && b && a->registered() && b->registered();
}

// Every component of the collider's object, taken before the calls so that handlers may add
// or remove components.
template <class Fn>
void DeliverTo(Collider* self, Fn&& call) {
  std::vector<Ref<Component>> targets;
  for (auto& c : self->gameObject()->components()) targets.emplace_back(c.get());
  for (auto& ref : targets)
    if (Component* c = ref.Get()) call(*c);
}

// Tells every component of side a about b, then every component of side b about a.
template <class Fn>
void NotifyBoth(const ColliderPair& p, Fn&& call) {
  for (int side = 0; side < 2; ++side) {
    Collider *a, *b;
    if (!ResolveBoth(p, a, b)) return;
    DeliverTo(side == 0 ? a : b, [&](Component& c) {
      Collider *x, *y;
      if (ResolveBoth(p, x, y)) call(c, side == 0);
    });
  }
}

// Sorted by ids, one entry per pair: the last one given wins.
// Stable, like std::stable_sort, without its scratch allocation for the few pairs of a step.
void StableSortPairs(std::vector<ColliderPair>& pairs) {
  constexpr std::size_t kShort = 32;
  if (pairs.size() > kShort) {
    std::stable_sort(pairs.begin(), pairs.end(), ColliderPair::Before);
    return;
  }
  for (std::size_t i = 1; i < pairs.size(); ++i) {
    const ColliderPair p = pairs[i];
    std::size_t j = i;
    for (; j > 0 && ColliderPair::Before(p, pairs[j - 1]); --j) pairs[j] = pairs[j - 1];
    pairs[j] = p;
  }
}

void Normalize(std::vector<ColliderPair>& pairs) {
  // The physics world hands its pairs in order already: then nothing moves.
  if (!std::is_sorted(pairs.begin(), pairs.end(), ColliderPair::Before)) StableSortPairs(pairs);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (i + 1 < pairs.size() && pairs[i + 1].SameColliders(pairs[i])) continue;
    if (kept != i) pairs[kept] = pairs[i];
    ++kept;
  }
  pairs.resize(kept);
}

// Appends the pairs of `from` that `without` lacks, in order; both sorted, one entry per pair.
// One walk along both: O(both), not a search per pair.
void AppendMissing(const std::vector<ColliderPair>& from, const std::vector<ColliderPair>& without,
                   std::vector<ColliderPair>& out) {
  std::set_difference(from.begin(), from.end(), without.begin(), without.end(),
                      std::back_inserter(out), ColliderPair::Before);
}

// The same pairs of the same activations, in the same order. Then every pair of `before` is
// alive (its colliders were just found registered) and nothing begins or ends. O(pairs).
bool SamePairs(const std::vector<ColliderPair>& now, const std::vector<ColliderPair>& before) {
  if (now.size() != before.size()) return false;
  for (std::size_t i = 0; i < now.size(); ++i) {
    const ColliderPair& x = now[i];
    const ColliderPair& y = before[i];
    if (!x.SameColliders(y) || x.activationA != y.activationA || x.activationB != y.activationB)
      return false;
  }
  return true;
}

}  // namespace

bool ColliderPairs::Alive(const ColliderPair& p) {
  Collider *a, *b;
  return ResolveBoth(p, a, b) && a->activation_ == p.activationA && b->activation_ == p.activationB;
}

void ColliderPairs::Update(std::vector<ColliderPair>& triggers,
                           std::vector<ColliderPair>& contacts) {
  Normalize(triggers);
  Normalize(contacts);
  // A still scene: the pairs of the last step again, with nothing to tell.
  if (SamePairs(triggers, triggers_) && SamePairs(contacts, contacts_)) {
    triggers_.swap(triggers);
    contacts_.swap(contacts);
    return;
  }
  std::vector<ColliderPair>& triggersBefore = triggersBefore_;
  std::vector<ColliderPair>& contactsBefore = contactsBefore_;
  std::vector<ColliderPair>& exits = exits_;
  std::vector<ColliderPair>& enters = enters_;
  std::vector<ColliderPair>& touches = touches_;
  triggersBefore.clear();
  contactsBefore.clear();
  exits.clear();
  enters.clear();
  touches.clear();
  for (const ColliderPair& p : triggers_)
    if (Alive(p)) triggersBefore.push_back(p);
  for (const ColliderPair& p : contacts_)
    if (Alive(p)) contactsBefore.push_back(p);
  AppendMissing(triggersBefore, triggers, exits);
  AppendMissing(triggers, triggersBefore, enters);
  AppendMissing(contacts, contactsBefore, touches);
  triggers_.swap(triggers);
  contacts_.swap(contacts);

  for (const ColliderPair& p : exits)
    NotifyBoth(p, [&](Component& c, bool toA) { c.OnTriggerExit(ColliderOf(toA ? p.b : p.a)); });
  for (const ColliderPair& p : enters)
    NotifyBoth(p, [&](Component& c, bool toA) { c.OnTriggerEnter(ColliderOf(toA ? p.b : p.a)); });
  for (const ColliderPair& p : touches) {
    Collider *a, *b;
    if (!ResolveBoth(p, a, b)) continue;
    Collision toA{b,       b->gameObject(), b->attachedRigidbody(), p.velocityA - p.velocityB,
                  p.point, p.normal};
    Collision toB{a,       a->gameObject(), a->attachedRigidbody(), p.velocityB - p.velocityA,
                  p.point, -p.normal};
    NotifyBoth(p, [&](Component& c, bool isA) { c.OnCollisionEnter(isA ? toA : toB); });
  }
}

}  // namespace engine
