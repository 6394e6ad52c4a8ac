#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/base/slot_reuse.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// A contact normal at least this close to up is ground (for friction).
constexpr float kGroundY = 0.7f;
// Ground friction as a share of gravity: with gravity of length 9.81, a grounded body loses 0.6 *
// 9.81 = 5.886 of horizontal speed per second.
constexpr float kFriction = 0.6f;
// Caps the work per body. With a thinnest part of 0.05 and a travel of 3.2, 64 sub-steps would be
// wanted; 32 are made, each 0.1 long.
constexpr int kMaxBodySubsteps = 32;
constexpr int kPushIterations = 4;

// The target of a handle, without asking the registry about an empty one (most colliders
// have no body and no mover).
template <class T>
T* LiveOrNull(const Ref<T>& ref) {
  return ref.Id().index == 0 ? nullptr : ref.Get();
}

// Slab test: [t0, t1] is the stretch of the ray inside the slabs looked at so far, and an empty
// stretch is a miss. A box from 2 to 5 straight ahead gives [2, 5]; with maxDistance 1 it gives
// [2, 1], a miss. An origin inside the box passes, since t0 starts at 0. d must have unit length
// for maxDistance to be a distance.
bool RayHitsBounds(const Bounds& b, const glm::vec3& o, const glm::vec3& d, float maxDistance) {
  float t0 = 0.0f, t1 = maxDistance;
  glm::vec3 lo = b.min(), hi = b.max();
  for (int i = 0; i < 3; ++i) {
    // Parallel to this slab: dividing by a zero d[i] could give NaN, so the origin itself has to
    // lie between the two planes.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float a = (lo[i] - o[i]) / d[i], c = (hi[i] - o[i]) / d[i];
    // A ray running down the axis meets the high plane first: from 10 with d = -1, the slab 2 to 5
    // gives 8 and 5, put in order as 5 and 8.
    if (a > c) std::swap(a, c);
    t0 = std::max(t0, a);
    t1 = std::min(t1, c);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime) {
  static_assert(sizeof(Slot) == 64, "the walked part of an entry stays one cache line");
  system_ =
      runtime_.AddSystem(FramePhase::Physics, kSystemOrder, [this] { Step(Time::deltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
  runtime_.RemoveSystem(system_);
  // Components that outlive the world (never during a normal teardown) must not point at it.
  for (const Slot& h : slots_)
    if (Collider* c = h.used ? h.raw : nullptr) {
      c->worldSlot_ = Collider::kNoSlot;
      c->world_ = nullptr;
      c->listedRound_ = 0;
    }
  for (auto& b : bodies_)
    if (Rigidbody* rb = b.body.Get()) rb->worldSlot_ = Rigidbody::kNoSlot;
}

// ---- registration ----

void PhysicsWorld::AddCollider(Collider* collider) {
  if (!collider || collider->registered()) return;
  const std::uint32_t slot = ReuseOrAppend(freeEntries_, entries_.size(), [&] {
    entries_.emplace_back();
    slots_.emplace_back();
    solidSpans_.emplace_back();
    stepMotions_.emplace_back();
    unsearched_.emplace_back();
  });
  stepMotions_[slot] = Motion::Static;
  NoteUnsearched(slot);
  Entry& e = entries_[slot];
  e = Entry{};
  e.collider = collider;
  e.transform = collider->transform();
  e.box = dynamic_cast<BoxCollider*>(collider) != nullptr;
  e.activation = collider->activation_;
  Slot& h = slots_[slot];
  h = Slot{};
  h.used = true;
  h.raw = collider;
  collider->worldSlot_ = slot;
  collider->world_ = this;
  ++liveColliders_;
  RefreshAndFile(slot, true);
  fresh_.push_back(slot);  // set-up code edits the settings right after adding the collider
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
  if (!collider || !collider->registered()) return;
  std::uint32_t slot = collider->worldSlot_;
  collider->worldSlot_ = Collider::kNoSlot;
  // A listed slot is skipped by the sync while unused, and refreshed in full if it is reused
  // before then: the listed origin was this collider's.
  if (Listed(*collider)) changed_[collider->listedAt_].moved = false;
  collider->listedRound_ = 0;
  collider->world_ = nullptr;
  if (slot >= slots_.size() || !slots_[slot].used) return;
  grid_.Remove(slot, slots_[slot].span);
  SetMoving(slot, false);
  if (solidSpans_[slot].placed) ++solidsStamp_;
  solids_.Remove(slot, solidSpans_[slot]);
  entries_[slot] = Entry{};
  slots_[slot] = Slot{};
  NoteUnsearched(slot);
  freeEntries_.push_back(slot);
  --liveColliders_;
}

// Marks the collider for the next sync and computes nothing, so several changes in a row cost one
// refresh. A new parent may mean another body or mover, hence the extra needsBind.
void PhysicsWorld::NoteChanged(Collider* collider, bool reparented) {
  if (!collider || !collider->registered()) return;
  std::uint32_t slot = collider->worldSlot_;
  if (reparented) slots_[slot].needsBind = true;
  Queue(slot, *collider);
}


void PhysicsWorld::Queue(std::uint32_t slot, Collider& c) {
  if (Listed(c)) {
    changed_[c.listedAt_].moved = false;
    return;
  }
  if (changeCount_ == changeRoom_) GrowChanges();
  changed_[changeCount_] = Change{slot};
  c.listedRound_ = round_;
  c.listedAt_ = changeCount_++;
}

void PhysicsWorld::GrowChanges() {
  changed_.resize(std::max<std::size_t>(64, changed_.size() * 2));
  changeRoom_ = std::uint32_t(changed_.size());
}

[[gnu::noinline]] void PhysicsWorld::ListMovedAfterGrowing(Collider& collider,
                                                           const glm::vec3& origin,
                                                           std::uint32_t turnStamp) {
  GrowChanges();
  NoteMovedTo(collider, origin, turnStamp);
}

void PhysicsWorld::EndRound() {
  changeCount_ = 0;
  if (++round_ != 0) return;
  // Once in 2^32 rounds the count comes round: no collider may carry the new number.
  round_ = 1;
  for (const Slot& h : slots_)
    if (h.used && h.raw) h.raw->listedRound_ = 0;
}

void PhysicsWorld::SetMoving(std::uint32_t slot, bool moving) {
  Slot& h = slots_[slot];
  if (h.moving == moving) return;
  h.moving = moving;
  NoteUnsearched(slot);
  auto at = std::lower_bound(moverSlots_.begin(), moverSlots_.end(), slot);
  if (moving)
    moverSlots_.insert(at, slot);
  else if (at != moverSlots_.end() && *at == slot)
    moverSlots_.erase(at);
  FileSolid(slot);
}

void PhysicsWorld::FileSolid(std::uint32_t slot) {
  const Slot& h = slots_[slot];
  const bool wasFiled = solidSpans_[slot].placed;
  if (h.used && !h.moving && !h.trigger && h.span.placed) {
    solids_.Place(slot, h.bounds, solidSpans_[slot]);
    ++solidsStamp_;  // a solid came, or one was refreshed (it may have moved)
  } else {
    solids_.Remove(slot, solidSpans_[slot]);
    if (wasFiled) ++solidsStamp_;
  }
}

void PhysicsWorld::RefreshAndFile(std::uint32_t slot, bool moved) {
  RefreshEntry(slot, moved);
  FileSolid(slot);
}

void PhysicsWorld::AddBody(Rigidbody* body) {
  if (!body || body->worldSlot_ != Rigidbody::kNoSlot) return;
  const std::uint32_t slot =
      ReuseOrAppend(freeBodies_, bodies_.size(), [&] { bodies_.emplace_back(); });
  bodies_[slot] = BodyState{body, {}};
  liveBodies_.insert(std::lower_bound(liveBodies_.begin(), liveBodies_.end(), slot), slot);
  body->worldSlot_ = slot;
  RebindSubtree(body->gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
  if (!body || body->worldSlot_ == Rigidbody::kNoSlot) return;
  std::uint32_t slot = body->worldSlot_;
  body->worldSlot_ = Rigidbody::kNoSlot;
  if (slot < bodies_.size()) {
    bodies_[slot] = BodyState{};
    freeBodies_.push_back(slot);
    auto live = std::lower_bound(liveBodies_.begin(), liveBodies_.end(), slot);
    if (live != liveBodies_.end() && *live == slot) liveBodies_.erase(live);
  }
  RebindSubtree(body->gameObject());
}

void PhysicsWorld::RebindSubtree(GameObject* root) {
  if (!root) return;
  for (Collider* c : root->GetComponentsInChildren<Collider>(true))
    if (c->registered()) {
      slots_[c->worldSlot_].needsBind = true;
      Queue(c->worldSlot_, *c);
    }
}

// ---- keeping entries current ----

void PhysicsWorld::Bind(std::uint32_t slot, Collider& c) {
  Entry& e = entries_[slot];
  e.body = c.gameObject()->GetComponentInParent<Rigidbody>();
  if (auto* self = dynamic_cast<CharacterController*>(&c))
    e.mover = self;
  else
    e.mover = c.gameObject()->GetComponentInParent<CharacterController>();
  slots_[slot].needsBind = false;
  NoteUnsearched(slot);  // its body or mover may be another now
  SetMoving(slot, Moving(e));
}

void PhysicsWorld::RefreshEntry(std::uint32_t slot, bool moved) {
  Slot& h = slots_[slot];
  Collider* c = h.raw;
  if (!h.used || !c) return;
  if (h.needsBind) Bind(slot, *c);
  Entry& e = entries_[slot];
  // A move alone keeps the shape settings: they are read again only when told of an edit
  // (ShapeChanged), when checking a new collider's set-up and on the first placement.
  bool sameKey = true;
  if (!moved || c->shapeTold_ || !h.framed) {
    c->shapeTold_ = false;
    const ColliderShapeKey fresh = c->ShapeKey();
    sameKey = fresh == e.key;
    if (!moved && sameKey && h.span.placed) return;
    if (!sameKey) {
      e.key = fresh;
      NoteUnsearched(slot);  // a trigger may be solid now, or the other way round
    }
  }
  const ColliderShapeKey& key = e.key;
  h.trigger = key.isTrigger;
  // Goods mostly move without turning: the unit axes and scales of the last pose still hold
  // then (the transform has not rebuilt its matrix columns since), and only the origin is new.
  const Transform* t = e.transform;
  const glm::mat4& world = t->localToWorldMatrix();
  const bool turned = !h.framed || t->turnStamp() != e.turnStamp;
  Collider::Frame frame;
  if (turned) {
    frame = Collider::FrameOf(world);
    e.axes = frame.axes;
    e.scale = frame.scale;
    e.turnStamp = t->turnStamp();
    h.framed = true;
  } else {
    frame.origin = glm::vec3(world[3]);
    frame.axes = e.axes;
    frame.scale = e.scale;
  }
  if (e.box) e.boxOffset = frame.Offset(key.center);
  const WorldShape shape = c->ShapeIn(frame);
  if (!SameShape(shape, e.shape)) NoteUnsearched(slot);
  if (turned || !sameKey) {
    e.shape = shape;
    h.bounds = shape.bounds();
  } else {
    // Same axes, scales and settings: only the points move (the rest comes out the same).
    e.shape.a = shape.a;
    e.shape.b = shape.b;
    e.shape.center = shape.center;
    // A box's bounds only move with its centre while its axes and sizes stay.
    if (shape.kind == WorldShape::Kind::Box)
      h.bounds.SetCenter(shape.center);
    else
      h.bounds = shape.bounds();
  }
  grid_.Place(slot, h.bounds, h.span);
  e.keptCentres = {};
}

// Inline in the sync's loop: thousands a frame, and a call of its own costs a fifth of it.
[[gnu::always_inline]] inline bool PhysicsWorld::RefreshMovedBox(const Change& change) {
  // A shape edit while registered lists the collider in full (ShapeChanged), so a listed move
  // has no shape settings to take.
  const std::uint32_t slot = change.slot;
  Slot& h = slots_[slot];
  Entry& e = entries_[slot];
  if (!change.moved || !h.framed || h.needsBind || !e.box || change.turnStamp != e.turnStamp)
    return false;
  // A box's shape is its centre, Frame::Point(center), and its axes and half sizes, which
  // stay: only the centre and the bounds' centre move.
  const glm::vec3 center = change.origin + e.boxOffset;
  if (center != e.shape.center) NoteUnsearched(slot);
  e.shape.center = center;
  h.bounds.SetCenter(center);
  if (!e.keptCentres.Holds(center)) {
    grid_.Place(slot, h.bounds, h.span);
    e.keptCentres = grid_.KeptCentres(h.span, h.bounds.extents());
  }
  return true;
}

// Colliders whose transforms changed since the last look. O(changed).
void PhysicsWorld::SyncChanged() {
  // No collider is noted while this runs (no game code, no transform setter): the list stays.
  for (std::uint32_t i = 0; i < changeCount_; ++i) {
    const Change& change = changed_[i];
    const std::uint32_t slot = change.slot;
    if (!slots_[slot].raw) continue;  // gone since it was listed (slots are never dropped)
    if (!RefreshMovedBox(change)) {
      RefreshAndFile(slot, true);
    } else if (const Slot& h = slots_[slot]; !h.trigger && !h.moving) {
      // A box that only moved keeps whether it is a static solid: only a filed one moves there.
      FileSolid(slot);
    }
  }
  EndRound();
}

// Shape settings of colliders that joined since the last step: set-up code writes them right
// after adding the collider, without telling the world. O(colliders added).
void PhysicsWorld::TakeFreshSettings() {
  for (std::uint32_t slot : fresh_) {
    const Slot& h = slots_[slot];
    if (h.used && h.raw && !(h.raw->ShapeKey() == entries_[slot].key)) RefreshAndFile(slot, false);
  }
}

void PhysicsWorld::Refresh() {
  refreshedFrame_ = Time::frameCount();
  SyncChanged();
  TakeFreshSettings();
  fresh_.clear();
  for (std::uint32_t slot : liveBodies_) bodies_[slot].colliders.clear();
  for (std::size_t i = 0; i < moverSlots_.size();) {
    std::uint32_t slot = moverSlots_[i];
    const Entry& e = entries_[slot];
    const Motion motion = MotionOf(e);
    if (motion == Motion::Static) {  // its body or mover is gone
      SetMoving(slot, false);
      continue;
    }
    // The motion the pair search goes by: no game code runs between this and the search, so
    // the handles are asked once a step; a change lists the entry for the search.
    if (motion != stepMotions_[slot]) {
      stepMotions_[slot] = motion;
      NoteUnsearched(slot);
    }
    if (Rigidbody* rb = LiveOrNull(e.body); rb && rb->worldSlot_ < bodies_.size())
      bodies_[rb->worldSlot_].colliders.push_back(slot);
    ++i;
  }
}

// Called by the queries. The first call in a frame without a refresh does the full pass; later
// ones take in changed and new colliders and leave the body lists alone.
void PhysicsWorld::EnsureFresh() {
  if (refreshedFrame_ != Time::frameCount()) {
    Refresh();
    return;
  }
  SyncChanged();
  TakeFreshSettings();
}

// A body takes precedence over a mover. A body that is not in this world counts as kinematic,
// because no step integrates it.
PhysicsWorld::Motion PhysicsWorld::MotionOf(const Entry& e) const {
  if (Rigidbody* rb = LiveOrNull(e.body))
    return (rb->isKinematic || rb->worldSlot_ == Rigidbody::kNoSlot) ? Motion::Kinematic
                                                                     : Motion::Dynamic;
  return LiveOrNull(e.mover) ? Motion::Mover : Motion::Static;
}

PhysicsWorld::Motion PhysicsWorld::MotionAt(std::uint32_t slot) const {
  // An entry off the movers' list was bound without a live body or mover, and those handles
  // cannot come back to life: it stays static until it is bound again, which lists it.
  return slots_[slot].moving ? MotionOf(entries_[slot]) : Motion::Static;
}

glm::vec3 PhysicsWorld::VelocityOf(const Entry& e) const {
  if (Rigidbody* rb = LiveOrNull(e.body)) return rb->velocity;
  if (CharacterController* cc = LiveOrNull(e.mover)) return cc->velocity();
  return glm::vec3(0.0f);
}

// The index test matters: two colliders without a body both hold empty handles, which would
// otherwise compare as the same body.
bool PhysicsWorld::SameBody(const Entry& x, const Entry& y) const {
  if (x.body.Id().index != 0 && x.body.Id() == y.body.Id()) return true;
  return x.mover.Id().index != 0 && x.mover.Id() == y.mover.Id();
}

int PhysicsWorld::LayerOf(std::uint32_t slot) const {
  // A registered collider is alive (it leaves the world before it dies), so no handle look-up.
  const Slot& h = slots_[slot];
  return h.used && h.raw ? h.raw->gameObject()->layer() : 0;
}

bool PhysicsWorld::LayersMeet(int a, int b) const {
  return !GetIgnoreLayerCollision(a, b);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || b < 0 || a >= kLayers || b >= kLayers) return;
  searchAll_ = true;  // pairs kept from the last search may no longer meet, or new ones may
  ++layerRules_;
  if (ignore) {
    ignoreMask_[a] |= 1u << b;
    ignoreMask_[b] |= 1u << a;
  } else {
    ignoreMask_[a] &= ~(1u << b);
    ignoreMask_[b] &= ~(1u << a);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  // Layers out of range read as not ignored, so LayersMeet lets them collide.
  if (a < 0 || b < 0 || a >= kLayers || b >= kLayers) return false;
  return (ignoreMask_[a] >> b) & 1u;
}

// ---- the step ----

void PhysicsWorld::Step(float dt) {
  if (stepping_) return;
  if (dt <= 0.0f) {
    // Stopped time: no step, but the lists of changed and new colliders must not pile up.
    if (refreshedFrame_ != Time::frameCount()) Refresh();
    return;
  }
  stepping_ = true;
  Refresh();
  resolved_.clear();
  for (std::uint32_t slot : liveBodies_) Integrate(bodies_[slot], dt);
  // Buffers kept from step to step (the pair list hands back last step's storage).
  triggers_.clear();
  contacts_.clear();
  FindPairs(triggers_, contacts_);
  for (const ColliderPair& r : resolved_) contacts_.push_back(r);
  pairs_.Update(triggers_, contacts_);
  stepping_ = false;
}

void PhysicsWorld::MoveBodyEntries(BodyState& state, const glm::vec3& delta) {
  for (std::uint32_t slot : state.colliders) {
    Entry& e = entries_[slot];
    e.shape = e.shape.Moved(delta);
    slots_[slot].bounds = e.shape.bounds();
    NoteUnsearched(slot);
  }
}

void PhysicsWorld::Integrate(BodyState& state, float dt) {
  Rigidbody* rb = state.body.Get();
  if (!rb || rb->isKinematic) return;
  if (rb->useGravity) rb->velocity += gravity_ * dt;
  if (rb->drag > 0.0f) rb->velocity /= 1.0f + rb->drag * dt;
  // Sub-steps no longer than the thinnest solid part, so a fast fall cannot skip the floor.
  float thin = INFINITY;
  for (std::uint32_t slot : state.colliders) {
    const Slot& h = slots_[slot];
    if (h.trigger) continue;
    glm::vec3 ext = h.bounds.extents();
    thin = std::min(thin, std::min(ext.x, std::min(ext.y, ext.z)));
  }
  float travel = glm::length(rb->velocity) * dt;
  int steps = 1;
  if (std::isfinite(thin) && travel > 0.0f)
    steps = std::clamp(int(std::ceil(travel / std::max(thin, 0.02f))), 1, kMaxBodySubsteps);
  bool grounded = false;
  for (int i = 0; i < steps; ++i) {
    glm::vec3 delta = rb->velocity * (dt / float(steps));
    rb->transform()->Translate(delta);
    MoveBodyEntries(state, delta);
    grounded |= ResolveBody(state, *rb);
  }
  if (grounded) {
    // Ground friction, so a thrown body comes to rest instead of sliding for ever.
    glm::vec3 flat(rb->velocity.x, 0.0f, rb->velocity.z);
    float speed = glm::length(flat);
    float slow = kFriction * glm::length(gravity_) * dt;
    if (speed > 0.0f) rb->velocity -= flat * (std::min(slow, speed) / speed);
  }
  for (std::uint32_t slot : state.colliders) {
    grid_.Place(slot, slots_[slot].bounds, slots_[slot].span);
    entries_[slot].keptCentres = {};
  }
}

bool PhysicsWorld::ResolveBody(BodyState& state, Rigidbody& rb) {
  bool grounded = false;
  glm::vec3 impact = rb.velocity;
  for (int iter = 0; iter < kPushIterations; ++iter) {
    bool pushed = false;
    for (std::uint32_t slot : state.colliders) {
      if (slots_[slot].trigger) continue;
      Bounds query = Grown(slots_[slot].bounds, kSkin);
      ForEachNear(grid_, query, [&](std::uint32_t o) {
        const Slot& near = slots_[o];
        const Entry& own = entries_[slot];
        const Entry& other = entries_[o];
        if (o == slot || near.trigger || SameBody(own, other) || MotionAt(o) == Motion::Dynamic)
          return;
        if (!LayersMeet(LayerOf(slot), LayerOf(o)) || !query.Intersects(near.bounds)) return;
        ShapeContact c = Contact(own.shape, other.shape);
        if (c.depth < -kSkin) return;
        NoteContact(slot, o, c, impact);
        if (c.normal.y >= kGroundY) grounded = true;
        if (c.depth <= 0.0f) return;
        glm::vec3 push = c.normal * c.depth;
        rb.transform()->Translate(push);
        MoveBodyEntries(state, push);
        float into = glm::dot(rb.velocity, c.normal);
        if (into < 0.0f) rb.velocity -= into * c.normal;
        pushed = true;
      });
    }
    if (!pushed) break;
  }
  return grounded;
}

void PhysicsWorld::NoteContact(std::uint32_t x, std::uint32_t y, const ShapeContact& c,
                               const glm::vec3& impact) {
  ColliderPair p = MakePair(x, y, c);
  // Keep the velocity from before the body was stopped: that is how hard it hit.
  bool xIsA = p.a == entries_[x].collider.Id();
  (xIsA ? p.velocityA : p.velocityB) = impact;
  // The first contact of a pair in the step stays. Later rounds and sub-steps would bring a
  // velocity that has already been reduced.
  for (const ColliderPair& r : resolved_)
    if (r.SameColliders(p)) return;
  resolved_.push_back(p);
}

// ---- queries ----

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                                   int layerMask) {
  EnsureFresh();
  WorldShape sphere = WorldShape::Sphere(center, radius);
  Bounds query = sphere.bounds();
  std::vector<std::uint32_t> found;
  ForEachNear(grid_, query, [&](std::uint32_t o) {
    const Slot& h = slots_[o];
    const Entry& e = entries_[o];
    int layer = LayerOf(o);
    if (layer < 0 || layer >= kLayers || !((std::uint32_t(layerMask) >> layer) & 1u)) return;
    if (query.Intersects(h.bounds) && Overlaps(sphere, e.shape)) found.push_back(o);
  });
  std::sort(found.begin(), found.end());
  std::vector<Collider*> out;
  for (std::uint32_t o : found) out.push_back(entries_[o].collider.Get());
  return out;
}

// Walks the slots instead of the grid and keeps the nearest hit. On equal distances the lower slot
// stays, since a later hit must be strictly nearer.
std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, int layerMask,
                                                bool hitTriggers) {
  float len = glm::length(direction);
  // Written as a negation so that a NaN distance is refused as well.
  if (len < 1e-12f || !(maxDistance > 0.0f)) return std::nullopt;
  glm::vec3 dir = direction / len;
  EnsureFresh();
  std::optional<RaycastHit> best;
  for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
    const Slot& h = slots_[slot];
    if (!h.used || (h.trigger && !hitTriggers)) continue;
    const Entry& e = entries_[slot];
    int layer = LayerOf(std::uint32_t(slot));
    if (layer < 0 || layer >= kLayers || !((std::uint32_t(layerMask) >> layer) & 1u)) continue;
    // Shrinks to the best hit so far, so colliders farther away already fail the cheap bounds
    // test.
    float limit = best ? best->distance : maxDistance;
    if (!RayHitsBounds(h.bounds, origin, dir, limit)) continue;
    auto hit = CastRay(e.shape, origin, dir, limit);
    if (hit && (!best || hit->distance < best->distance))
      best = RaycastHit{e.collider.Get(), hit->point, hit->normal, hit->distance};
  }
  return best;
}

PhysicsWorld::Pushout PhysicsWorld::PushOutOfStatic(WorldShape& shape, int layer,
                                                    float groundMinY) {
  EnsureFresh();
  // A character standing still asks the same every frame: the answer holds while the static
  // solids and the layer rules stay as they were.
  LastPushout& last = lastPushout_;
  if (last.known && last.layer == layer && last.groundMinY == groundMinY &&
      last.solidsStamp == solidsStamp_ && last.layerRules == layerRules_ &&
      last.layerChanges == GameObject::layerChanges() && SameShape(last.from, shape)) {
    shape = last.to;
    return last.out;
  }
  last.from = shape;
  Pushout out;
  for (int iter = 0; iter < kPushIterations; ++iter) {
    bool pushed = false;
    Bounds query = Grown(shape.bounds(), kSkin);
    ForEachNear(solids_, query, [&](std::uint32_t o) {
      const Slot& h = slots_[o];
      if (h.trigger || MotionAt(o) != Motion::Static || !LayersMeet(layer, LayerOf(o))) return;
      if (!query.Intersects(h.bounds)) return;
      ShapeContact c = Contact(shape, entries_[o].shape);
      if (c.depth < -kSkin) return;
      if (c.normal.y >= groundMinY)
        out.below = true;
      else if (c.normal.y <= -groundMinY)
        out.above = true;
      else
        out.sides = true;
      if (c.depth <= 0.0f) return;
      glm::vec3 push = c.normal * c.depth;
      shape = shape.Moved(push);
      out.moved += push;
      pushed = true;
    });
    if (!pushed) break;
  }
  last.known = true;
  last.layer = layer;
  last.groundMinY = groundMinY;
  last.solidsStamp = solidsStamp_;
  last.layerRules = layerRules_;
  last.layerChanges = GameObject::layerChanges();
  last.to = shape;
  last.out = out;
  return out;
}

}  // namespace engine
