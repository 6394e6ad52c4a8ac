// The physics world's pair search. Pairs of entries that did not change since the last search
// are reported as they were found then; only the changed entries (listed as they change: moved,
// re-shaped, re-bound, registered, a mover's motion) are searched around, each against its
// neighbours. A pair is tested as the full walk would test it (mover first, the lower slot of
// two movers first), so the answers are the full walk's bit for bit.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {
// Up to this many still movers a changed static entry checks each of them; more, and it asks
// the grid around itself.
constexpr std::size_t kFewStillMovers = 16;
}  // namespace

void PhysicsWorld::FindPairs(std::vector<ColliderPair>& triggers,
                             std::vector<ColliderPair>& contacts) {
  searchTriggers_ = &triggers;
  searchContacts_ = &contacts;
  if (layerChangesSeen_ != GameObject::layerChanges()) {
    layerChangesSeen_ = GameObject::layerChanges();
    searchAll_ = true;
  }
  foundBefore_.swap(found_);
  found_.clear();
  if (searchAll_) {
    for (std::uint32_t m : moverSlots_)
      if (slots_[m].used) SearchAround(m);
  } else {
    for (const FoundPair& p : foundBefore_)
      if (!Unsearched(p.x) && !Unsearched(p.y)) found_.push_back(p);
    stillMovers_.clear();
    changedMovers_.clear();
    for (std::uint32_t m : moverSlots_)
      (Unsearched(m) ? changedMovers_ : stillMovers_).push_back(m);
    if (stillMovers_.empty()) {
      // A changed static entry pairs only with movers, and every mover changed searches it
      // itself: the changed statics (goods in flight, mostly) need no visit.
      for (std::uint32_t m : changedMovers_)
        if (slots_[m].used) SearchAroundChangedMover(m);
    } else {
      for (std::uint32_t slot : unsearchedSlots_) {
        if (slot >= slots_.size() || !slots_[slot].used) continue;
        if (slots_[slot].moving)
          SearchAroundChangedMover(slot);
        else
          SearchAroundChangedStatic(slot);
      }
    }
  }
  ReportFound();
  searchAll_ = false;
  EndSearchRound();
  searchTriggers_ = searchContacts_ = nullptr;
}

void PhysicsWorld::EndSearchRound() {
  unsearchedSlots_.clear();
  if (++searchRound_ != 0) return;
  // Once in 2^32 searches the count comes round: no entry may carry the new number.
  std::fill(unsearched_.begin(), unsearched_.end(), 0u);
  searchRound_ = 1;
}

// Every neighbour of a mover: the walk of a full search.
void PhysicsWorld::SearchAround(std::uint32_t m) {
  const Bounds query = Grown(slots_[m].bounds, kSkin);
  ForEachNear(grid_, query, [&](std::uint32_t o) {
    if (o == m) return;
    if (o < m && StepMotion(o) != Motion::Static) return;  // that mover's walk meets it
    // The cheapest test first: most neighbours in the cells are apart.
    if (!query.Intersects(slots_[o].bounds)) return;
    TestPair(m, o);
  });
}

// A changed mover against every neighbour but the changed movers below it (their own search
// meets it). A still mover below it is tested the way its walk would: from its side.
void PhysicsWorld::SearchAroundChangedMover(std::uint32_t m) {
  const Bounds query = Grown(slots_[m].bounds, kSkin);
  // Wider by a skin: a still mover's box grown by one skin reaches no further than this.
  const Bounds around = Grown(slots_[m].bounds, 2.0f * kSkin);
  ForEachNear(grid_, around, [&](std::uint32_t o) {
    if (o == m) return;
    if (o < m && StepMotion(o) != Motion::Static) {
      if (Unsearched(o)) return;
      if (Grown(slots_[o].bounds, kSkin).Intersects(slots_[m].bounds)) TestPair(o, m);
      return;
    }
    if (query.Intersects(slots_[o].bounds)) TestPair(m, o);
  });
}

// A changed static entry against the still movers near it (changed movers search it
// themselves).
void PhysicsWorld::SearchAroundChangedStatic(std::uint32_t slot) {
  auto test = [&](std::uint32_t m) {
    if (m == slot || Unsearched(m) || StepMotion(m) == Motion::Static) return;
    if (Grown(slots_[m].bounds, kSkin).Intersects(slots_[slot].bounds)) TestPair(m, slot);
  };
  if (stillMovers_.size() <= kFewStillMovers) {
    for (std::uint32_t m : stillMovers_) test(m);
    return;
  }
  ForEachNear(grid_, Grown(slots_[slot].bounds, 2.0f * kSkin), test);
}

void PhysicsWorld::TestPair(std::uint32_t x, std::uint32_t y) {
  // Solid against solid is only a contact with a dynamic body: the character mover meets the
  // floor and the machines' bodies without a test.
  const bool trigger = slots_[x].trigger || slots_[y].trigger;
  if (!trigger && StepMotion(x) != Motion::Dynamic && StepMotion(y) != Motion::Dynamic) return;
  const Entry& a = entries_[x];
  const Entry& b = entries_[y];
  if (SameBody(a, b) || !LayersMeet(LayerOf(x), LayerOf(y))) return;
  FoundPair p{x, y, trigger, {}, {}};
  if (trigger) {
    if (!Overlaps(a.shape, b.shape)) return;
  } else {
    p.contact = Contact(a.shape, b.shape);
    if (p.contact.depth < -kSkin) return;
  }
  p.pair = MakePair(x, y, p.contact, !trigger);
  found_.push_back(p);
}

void PhysicsWorld::ReportFound() {
  // Insertion: the kept pairs come in order, only the new ones after them move.
  for (std::size_t i = 1; i < found_.size(); ++i) {
    if (!ColliderPair::Before(found_[i].pair, found_[i - 1].pair)) continue;
    FoundPair p = found_[i];
    std::size_t j = i;
    for (; j > 0 && ColliderPair::Before(p.pair, found_[j - 1].pair); --j)
      found_[j] = found_[j - 1];
    found_[j] = p;
  }
  for (FoundPair& p : found_) {
    if (p.trigger) {
      searchTriggers_->push_back(p.pair);  // ids and activations only: the same as found
    } else {
      p.pair = MakePair(p.x, p.y, p.contact);  // velocities as they are now
      searchContacts_->push_back(p.pair);
    }
  }
}

ColliderPair PhysicsWorld::MakePair(std::uint32_t x, std::uint32_t y, const ShapeContact& c,
                                    bool contact) const {
  const Entry& ex = entries_[x];
  const Entry& ey = entries_[y];
  ColliderPair p;
  ColliderPair forward, backward;
  forward.a = backward.b = ex.collider.Id();
  forward.b = backward.a = ey.collider.Id();
  bool swap = ColliderPair::Before(backward, forward);
  const Entry& a = swap ? ey : ex;
  const Entry& b = swap ? ex : ey;
  p.a = a.collider.Id();
  p.b = b.collider.Id();
  p.activationA = a.activation;
  p.activationB = b.activation;
  p.point = c.point;
  p.normal = swap ? -c.normal : c.normal;
  if (!contact) return p;  // a trigger pair is told without velocities
  p.velocityA = VelocityOf(a);
  p.velocityB = VelocityOf(b);
  return p;
}

}  // namespace engine
