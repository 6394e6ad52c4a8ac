#include "engine/physics/collider.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::~Collider() {
  // Runtime teardown destroys objects without OnDisable; the world must still forget us.
  if (registered()) {
    if (Transform* t = transform()) t->RemoveWatcher(this);
    if (auto* world = Runtime::Instance().FindService<PhysicsWorld>()) world->RemoveCollider(this);
  }
}

Bounds Collider::bounds() const {
  return Shape().bounds();
}

Rigidbody* Collider::attachedRigidbody() const {
  return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

Collider::Frame Collider::WorldFrame() const { return FrameOf(transform()->localToWorldMatrix()); }

Collider::Frame Collider::FrameOf(const glm::mat4& m) {
  Frame f;
  f.origin = glm::vec3(m[3]);
  for (int i = 0; i < 3; ++i) {
    glm::vec3 column(m[i]);
    float len = glm::length(column);
    f.scale[i] = len;
    // A zero scale keeps a valid axis so the shape stays a (flat) box, not NaN.
    f.axes[i] = len > 1e-12f ? column / len : glm::vec3(i == 0, i == 1, i == 2);
  }
  return f;
}

void Collider::OnEnable() {
  ++activation_;
  Runtime::Instance().GetService<PhysicsWorld>().AddCollider(this);
  // Depends on AddCollider having run first, since registered() reads the slot.
  if (registered()) transform()->AddWatcher(this);
}

void Collider::OnDisable() {
  transform()->RemoveWatcher(this);
  if (auto* world = Runtime::Instance().FindService<PhysicsWorld>()) world->RemoveCollider(this);
}

void Collider::OnTransformChanged(bool reparented) {
  if (!world_) return;
  if (reparented)
    world_->NoteChanged(this, true);
  else
    world_->NoteMoved(*this);
}

void Collider::OnTransformMoved(const glm::vec3& origin, std::uint32_t turnStamp) {
  // Every good in flight, every frame: the world takes the new origin along, so its sync need
  // not read the transform again.
  if (world_) world_->NoteMovedTo(*this, origin, turnStamp);
}

void Collider::ShapeChanged() {
  shapeTold_ = true;
  if (world_) world_->NoteChanged(this, false);
}

}  // namespace engine
