#pragma once
// Collider: the base of every collision volume attached to an object. An enabled collider on
// an active object is registered with the physics world; a trigger reports overlaps
// (OnTriggerEnter / OnTriggerExit) instead of blocking. A collider moves with the rigid body
// or character mover on its object or an ancestor; without one it is static.
#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/physics/bounds.h"
#include "engine/physics/collision.h"
#include "engine/physics/world_shape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// The parameters that decide a collider's local shape; the world keeps the last ones it took
// (a collider added this frame is compared with them, since set-up code writes its fields).
struct ColliderShapeKey {
  glm::vec3 center{0.0f};
  glm::vec3 dims{0.0f};
  int direction = 0;
  bool isTrigger = false;

  friend bool operator==(const ColliderShapeKey&, const ColliderShapeKey&) = default;
};

// Shape settings are plain fields for set-up: edits made in the frame the collider joined the
// world (right after AddComponent) are seen by itself. Later edits must tell the world, through
// a setter or ShapeChanged(); the world is told of moves by the transforms and never polls.
class Collider : public Component {
 public:
  // Editor-set: the shape's centre in the object's local space, and the trigger flag.
  glm::vec3 center{0.0f};
  bool isTrigger = false;

  // Sets a shape setting and tells the world. O(1).
  void SetCenter(const glm::vec3& c) {
    center = c;
    ShapeChanged();
  }
  void SetTrigger(bool trigger) {
    isTrigger = trigger;
    ShapeChanged();
  }
  // Tells the world that shape settings were written directly; it takes them at the next step
  // or query. O(1).
  void ShapeChanged();

  template <class F>
  static void Describe(F& f) {
    f.Field("center", &Collider::center).Field("isTrigger", &Collider::isTrigger);
  }

  ~Collider() override;

  // The world axis-aligned box around the shape as the transforms stand now. O(depth).
  Bounds bounds() const;
  // The rigid body on this object or the nearest ancestor, or null. O(depth * components).
  Rigidbody* attachedRigidbody() const;
  // The shape in world space as the transforms stand now. O(depth).
  WorldShape Shape() const { return ShapeIn(WorldFrame()); }
  // The local parameters of the shape (see ColliderShapeKey).
  virtual ColliderShapeKey ShapeKey() const = 0;
  // True while registered with the physics world (enabled on an active live object).
  bool registered() const { return worldSlot_ != kNoSlot; }

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformChanged(bool reparented) override;
  void OnTransformMoved(const glm::vec3& origin, std::uint32_t turnStamp) final;
  bool WantsUpdates() const override { return false; }

 protected:
  // The object's world pose split into origin, unit axes and per-axis scale. O(depth).
  struct Frame {
    glm::vec3 origin{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 scale{1.0f};
    // Where a local point lies from the origin, and in the world.
    glm::vec3 Offset(const glm::vec3& local) const { return axes * (local * scale); }
    glm::vec3 Point(const glm::vec3& local) const { return origin + Offset(local); }
  };
  Frame WorldFrame() const;
  // The same split of a world matrix. O(1).
  static Frame FrameOf(const glm::mat4& world);
  // The shape in world space for the object's world pose `f`. O(1).
  virtual WorldShape ShapeIn(const Frame& f) const = 0;

 private:
  friend class PhysicsWorld;
  friend class ColliderPairs;
  static constexpr std::uint32_t kNoSlot = 0xffffffffu;

  std::uint32_t worldSlot_ = kNoSlot;
  PhysicsWorld* world_ = nullptr;  // set while registered
  std::uint32_t activation_ = 0;   // bumped at each registration; pairs remember it
  // Listed in the world's changes while this equals the world's round (kept here, where a
  // move already looks, and cleared for every collider at once when the round ends).
  std::uint32_t listedRound_ = 0;
  std::uint32_t listedAt_ = 0;  // where in that list
  bool shapeTold_ = false;  // ShapeChanged() since the world last read the shape settings
};

}  // namespace engine
