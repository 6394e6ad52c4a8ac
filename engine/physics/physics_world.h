#pragma once
// The physics world of a runtime: every registered collider and body, the broadphase grid, the
// layer collision matrix and the pairs that were touching at the last step.
//
// One step (the Physics phase of each frame, skipped while the time scale is 0):
//  1. Colliders are brought up to date: those whose transforms changed (their transforms tell
//     the world, which keeps them in a list), those whose shape settings were changed through
//     the collider (Collider::ShapeChanged) and those added since the last step. Nothing is
//     polled: a step with nothing changed costs nothing here.
//  2. Dynamic bodies fall and are stopped by the non-trigger colliders of everything that is
//     not another dynamic body.
//  3. Pairs are found. A pair counts when the layers collide, at least one side moves (a rigid
//     body, kinematic or not, or a character mover) and the volumes overlap or touch. With a
//     trigger on either side it is a trigger pair; otherwise it is a contact when a dynamic
//     body is involved. Static against static is never tested.
//  4. Notifications go to every component of both objects: OnTriggerExit for trigger pairs
//     that stopped overlapping, OnTriggerEnter for new ones, OnCollisionEnter for new
//     contacts. A pair whose collider was disabled, deactivated or destroyed since is dropped
//     without a notification; after re-activation it is new again.
//
// Engine rule: no reference or pointer into the entry storage is held across a call into game
// code (a notification); a registration from inside one may grow it.
#include <array>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_grid.h"
#include "engine/physics/collider_pairs.h"
#include "engine/physics/world_shape.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

class PhysicsWorld : public Service {
 public:
  // Physics runs first in its phase.
  static constexpr int kSystemOrder = 0;
  static constexpr int kLayers = 32;

  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Registration by the components' OnEnable / OnDisable. O(1) plus the grid cells covered.
  void AddCollider(Collider* collider);
  void RemoveCollider(Collider* collider);
  // A registered collider's world pose or shape changed (`reparented`: its ancestors did).
  // O(1).
  void NoteChanged(Collider* collider, bool reparented);
  // The same for a registered collider that moved (its transform's world pose changed). O(1).
  void NoteMoved(Collider& collider) { Queue(collider.worldSlot_, collider); }
  // The same for a registered collider whose object only moved, its transform's world pose
  // current: `origin` is the world origin now and `turnStamp` its Transform::turnStamp(). A box
  // that stays listed so is brought up to date from these alone. O(1).
  void NoteMovedTo(Collider& collider, const glm::vec3& origin, std::uint32_t turnStamp) {
    if (Listed(collider)) {
      Change& listed = changed_[collider.listedAt_];
      if (listed.moved) {
        listed.origin = origin;
        listed.turnStamp = turnStamp;
      }
      return;
    }
    if (changeCount_ == changeRoom_) return ListMovedAfterGrowing(collider, origin, turnStamp);
    // Field by field: a whole Change built and copied in costs a third of the note.
    Change& added = changed_[changeCount_];
    added.slot = collider.worldSlot_;
    added.turnStamp = turnStamp;
    added.origin = origin;
    added.moved = true;
    collider.listedRound_ = round_;
    collider.listedAt_ = changeCount_++;
  }
  // Bodies also re-bind the colliders of their subtree. O(subtree).
  void AddBody(Rigidbody* body);
  void RemoveBody(Rigidbody* body);

  // One physics step of `dt` scaled seconds (no-op for dt <= 0). The runtime calls it once
  // per frame; tests may call it directly. Not re-entrant (not from a notification).
  void Step(float dt);

  glm::vec3 gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& g) { gravity_ = g; }
  // Makes layers a and b pass through (or collide again); symmetric. Out-of-range layers are
  // ignored. O(1).
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  // True when layers a and b do not interact.
  bool GetIgnoreLayerCollision(int a, int b) const;

  // Every enabled collider on a layer in `layerMask` that overlaps or touches the sphere,
  // triggers included, in registration order. O(changed colliders + colliders near the
  // sphere). Queries see moves and told shape changes at once.
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask);
  // The nearest collider hit by the ray within maxDistance (colliders containing the origin
  // are skipped). O(colliders) for the scan; changed colliders are brought up to date first.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance, int layerMask, bool hitTriggers);

  // Pushes `shape` out of the static non-trigger colliders of layers that meet `layer`, moving
  // it; returns the sides touched. Used by the character mover. O(colliders near the shape).
  struct Pushout {
    glm::vec3 moved{0.0f};
    bool below = false, above = false, sides = false;
  };
  Pushout PushOutOfStatic(WorldShape& shape, int layer, float groundMinY);

  // Number of registered colliders.
  std::size_t ColliderCount() const { return liveColliders_; }

 private:
  enum class Motion : std::uint8_t { Static, Kinematic, Dynamic, Mover };
  // What the steps and queries walk for every collider, one cache line each: where it is and
  // what it is. The rest of the entry (handles, pose, exact shape) lives apart in Entry, so a
  // good that only moves touches little memory.
  struct alignas(64) Slot {
    Collider* raw = nullptr;  // valid while registered (colliders leave on disable and death)
    Bounds bounds;
    ColliderGrid::Span span;
    std::uint32_t queryStamp = 0;
    bool used = false;
    bool needsBind = true;
    bool moving = false;  // in moverSlots_
    bool trigger = false;
    bool framed = false;  // axes, scale and turnStamp hold the pose the shape was built from
  };
  struct alignas(64) Entry {
    // Read when a collider only moves, in the first line: its settings, the turn of its last
    // pose, where its centre lies from its origin; then its shape, whose centre is rewritten.
    std::uint32_t turnStamp = 0;  // the transform's Transform::turnStamp() behind axes and scale
    bool box = false;           // a BoxCollider: its centre moves with the origin, nothing else
    glm::vec3 boxOffset{0.0f};  // a box's centre from its object's origin (Frame::Offset)
    // Centres a moved box may take in its grid cells without a full check (empty after any
    // other placement: the next move works it out again).
    ColliderGrid::CentreRange keptCentres;
    const Transform* transform = nullptr;  // the collider's own, valid while registered
    ColliderShapeKey key;
    WorldShape shape;
    glm::mat3 axes{1.0f};
    glm::vec3 scale{1.0f};
    Ref<Collider> collider;
    Ref<Rigidbody> body;
    Ref<CharacterController> mover;
    std::uint32_t activation = 0;
  };
  struct BodyState {
    Ref<Rigidbody> body;
    std::vector<std::uint32_t> colliders;  // entry slots, rebuilt each step
  };

  void Refresh();
  void EnsureFresh();
  void SyncChanged();
  void TakeFreshSettings();
  // One collider listed for the sync, in the order they were first told of.
  struct Change {
    std::uint32_t slot = 0;
    std::uint32_t turnStamp = 0;  // with `moved`: the transform's turnStamp() at the last move
    glm::vec3 origin{0.0f};       // with `moved`: its world origin after the last move
    // Only moves from a current world pose (NoteMovedTo) since it was listed: origin and
    // turnStamp are the transform's now. Any other note clears it.
    bool moved = false;
  };

  void RefreshEntry(std::uint32_t slot, bool moved);
  // The common change, a box that only moved (a good in flight), redone from the listed origin
  // and the kept offset. False when more has to be redone (RefreshEntry).
  bool RefreshMovedBox(const Change& change);
  bool Listed(const Collider& c) const { return c.listedRound_ == round_; }
  // Lists the collider for a full refresh at the sync (clearing `moved` if listed already).
  void Queue(std::uint32_t slot, Collider& c);
  // Ends the sync's round: no collider is listed any more.
  void EndRound();
  // Room for more listed colliders (out of the notes' way: they run for every move). Amortised
  // O(1).
  void GrowChanges();
  // NoteMovedTo when the list is full, out of line so the note itself saves no registers.
  // Amortised O(1).
  void ListMovedAfterGrowing(Collider& collider, const glm::vec3& origin, std::uint32_t turnStamp);
  void Bind(std::uint32_t slot, Collider& c);
  void SetMoving(std::uint32_t slot, bool moving);
  Motion MotionOf(const Entry& e) const;
  bool Moving(const Entry& e) const { return MotionOf(e) != Motion::Static; }
  // MotionOf the entry in `slot`, asking its handles only when it is listed as moving. Only
  // while the bindings are current (after Refresh or EnsureFresh). O(1).
  Motion MotionAt(std::uint32_t slot) const;
  glm::vec3 VelocityOf(const Entry& e) const;
  bool SameBody(const Entry& x, const Entry& y) const;
  bool LayersMeet(int a, int b) const;
  int LayerOf(std::uint32_t slot) const;
  void RebindSubtree(GameObject* root);
  void Integrate(BodyState& state, float dt);
  bool ResolveBody(BodyState& state, Rigidbody& rb);
  void MoveBodyEntries(BodyState& state, const glm::vec3& delta);
  // Calls fn(slot) once for every registered collider in the cells of `grid` (grid_ or
  // solids_) that `query` covers (their bounds may still miss it). O(cells covered + colliders
  // in them). fn may move colliders' shapes but not register or place any.
  template <class Fn>
  void ForEachNear(const ColliderGrid& grid, const Bounds& query, Fn&& fn);
  // Files the entry in solids_ when it is a static solid, takes it out otherwise. O(cells).
  void FileSolid(std::uint32_t slot);
  // RefreshEntry, then FileSolid.
  void RefreshAndFile(std::uint32_t slot, bool moved);
  // Surfaces closer than this count as touching: a body resting on the floor stays in contact
  // although rounding leaves it a hair above or below.
  static constexpr float kSkin = 1e-3f;
  static Bounds Grown(Bounds b, float by) {
    b.Expand(by * 2.0f);
    return b;
  }
  // Lists the entry for the next pair search: its shape, binding, motion or settings changed,
  // so the pairs kept from the last search do not speak for it. O(1).
  void NoteUnsearched(std::uint32_t slot) {
    if (unsearched_[slot] == searchRound_) return;
    unsearched_[slot] = searchRound_;
    unsearchedSlots_.push_back(slot);
  }
  bool Unsearched(std::uint32_t slot) const { return unsearched_[slot] == searchRound_; }
  // Ends the search's round: no entry is listed any more. O(1), O(entries) once in 2^32.
  void EndSearchRound();
  Motion StepMotion(std::uint32_t slot) const {
    return slots_[slot].moving ? stepMotions_[slot] : Motion::Static;
  }
  // The pair search (physics_world_pairs.cpp): this step's touching pairs into the lists.
  // O(pairs kept + what changed and its neighbours), all movers' neighbours when the layer
  // rules changed.
  void FindPairs(std::vector<ColliderPair>& triggers, std::vector<ColliderPair>& contacts);
  struct FoundPair {
    std::uint32_t x = 0, y = 0;  // x the mover, or the lower slot of two movers
    bool trigger = false;
    ShapeContact contact;  // solid pairs
    ColliderPair pair;     // as reported (a contact's velocities are taken afresh)
  };
  void SearchAround(std::uint32_t mover);
  void SearchAroundChangedMover(std::uint32_t mover);
  void SearchAroundChangedStatic(std::uint32_t slot);
  void TestPair(std::uint32_t x, std::uint32_t y);
  // Reports the pairs found, in the pair list's order (which the kept ones are in already).
  void ReportFound();
  // The pair of entries x and y as the pair list names it; `contact`: with both velocities.
  ColliderPair MakePair(std::uint32_t x, std::uint32_t y, const ShapeContact& c,
                        bool contact = true) const;
  void NoteContact(std::uint32_t x, std::uint32_t y, const ShapeContact& c,
                   const glm::vec3& impact);

  Runtime& runtime_;
  Runtime::SystemId system_ = 0;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::array<std::uint32_t, kLayers> ignoreMask_{};
  ColliderGrid grid_;
  // The static solids (no body or mover, not a trigger) again, on their own: a character
  // mover is pushed out of these alone, so its queries do not wade through goods and areas.
  ColliderGrid solids_;
  std::vector<ColliderGrid::Span> solidSpans_;  // by entry slot: where each sits in solids_
  std::vector<Slot> slots_;                     // by entry slot
  std::vector<Entry> entries_;                  // by entry slot
  // By entry slot, for moving entries: their motion as of the last Refresh (the step's).
  std::vector<Motion> stepMotions_;
  // The pair search: what the last one found touching; the entries changed since (by slot,
  // and listed); whether the next one walks every mover.
  std::vector<FoundPair> found_, foundBefore_;
  // By slot: the search round an entry was listed in (searchRound_ while listed), so a search
  // ends without clearing a flag for every moved entry.
  std::vector<std::uint32_t> unsearched_;
  std::vector<std::uint32_t> unsearchedSlots_;
  std::uint32_t searchRound_ = 1;             // never 0, which new entries carry
  std::vector<std::uint32_t> stillMovers_;    // movers not changed since the last search
  std::vector<std::uint32_t> changedMovers_;  // the others, ascending
  bool searchAll_ = true;
  std::uint64_t layerChangesSeen_ = 0;
  std::vector<ColliderPair>* searchTriggers_ = nullptr;  // the lists a search fills
  std::vector<ColliderPair>* searchContacts_ = nullptr;
  // Changes whenever the static solids do (one filed, moved or taken out), and the layer rules.
  std::uint64_t solidsStamp_ = 0;
  std::uint64_t layerRules_ = 0;
  // The last push-out: its question and answer, and the state of the world it was found in.
  struct LastPushout {
    bool known = false;
    int layer = 0;
    float groundMinY = 0.0f;
    std::uint64_t solidsStamp = 0, layerRules = 0, layerChanges = 0;
    WorldShape from, to;
    Pushout out;
  };
  LastPushout lastPushout_;
  std::vector<std::uint32_t> freeEntries_;
  std::vector<std::uint32_t> moverSlots_;  // entries bound to a body or mover, ascending
  // Colliders whose transforms or shapes changed since the sync: the first changeCount_ (the
  // rest is room, kept from round to round).
  std::vector<Change> changed_;
  std::uint32_t changeCount_ = 0;
  std::uint32_t changeRoom_ = 0;  // changed_.size(), kept as a count
  std::uint32_t round_ = 1;      // of the sync; listed colliders carry it (never 0)
  std::vector<std::uint32_t> fresh_;       // entries registered since the last full refresh
  std::size_t liveColliders_ = 0;
  std::vector<BodyState> bodies_;
  std::vector<std::uint32_t> freeBodies_;
  // The slots of bodies_ in use, ascending: a step walks these, so the slots of bodies that
  // are gone (thrown money that came to rest, say) cost nothing until one is reused.
  std::vector<std::uint32_t> liveBodies_;
  ColliderPairs pairs_;
  std::vector<ColliderPair> resolved_;             // contacts met while resolving bodies this step
  std::vector<ColliderPair> triggers_, contacts_;  // this step's pairs (storage reused)
  std::uint32_t stamp_ = 0;
  std::uint64_t refreshedFrame_ = ~std::uint64_t(0);
  bool stepping_ = false;
};

template <class Fn>
void PhysicsWorld::ForEachNear(const ColliderGrid& grid, const Bounds& query, Fn&& fn) {
  // A collider spanning several cells comes up once per cell: the stamp lets it through once.
  ++stamp_;
  grid.Query(query, [&](std::uint32_t o) {
    Slot& near = slots_[o];
    if (!near.used || near.queryStamp == stamp_) return;
    near.queryStamp = stamp_;
    fn(o);
  });
}

}  // namespace engine
