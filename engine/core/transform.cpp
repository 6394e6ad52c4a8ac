#include "engine/core/transform.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// fmod keeps the sign, so -90 gives -90 and then 270. Values within 1e-4 of a full turn become 0,
// so rounding noise such as -0.00001 does not read as nearly 360.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}

// Four floats added and multiplied lane by lane, as one register where the target has them
// (elsewhere the compiler splits them): each lane rounds exactly as the same scalar sum does,
// so results are the same to the bit as glm's component-wise arithmetic.
typedef float Lanes __attribute__((vector_size(16)));

Lanes Column(const glm::mat4& m, int i) {
  Lanes v;
  std::memcpy(&v, &m[i], sizeof v);
  return v;
}

glm::vec3 Xyz(Lanes v) {
  return {v[0], v[1], v[2]};
}

// m * (p, 1) without building the four-float vector: tweens call this for every good they move,
// and a vector stored as three floats and a one, then read back whole, stalls the load. The sums
// are grouped as the matrix-vector product groups them, so results are the same to the bit.
glm::vec3 AffinePoint(const glm::mat4& m, const glm::vec3& p) {
  const Lanes a = Column(m, 0) * p.x + Column(m, 1) * p.y;
  const Lanes b = Column(m, 2) * p.z + Column(m, 3);
  return Xyz(a + b);
}

// Writes into `world` the origin of local point `q` below a parent whose world matrix is `up`
// (null: a root), the columns of `world` itself unchanged. The sums are grouped as
// mat3 * vec3 + origin groups them, without copying out the mat3.
[[gnu::always_inline]] inline void SetOriginBelow(glm::mat4& world, const glm::mat4* up,
                                                  const glm::vec3& q) {
  if (!up) {
    world[3] = glm::vec4(q, 1.0f);
    return;
  }
  Lanes sum = Column(*up, 0) * q.x + Column(*up, 1) * q.y + Column(*up, 2) * q.z + Column(*up, 3);
  sum[3] = 1.0f;
  std::memcpy(&world[3], &sum, sizeof sum);
}

}  // namespace

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor applies first. QuatToEuler relies on this exact order to take the angles
  // apart again.
  return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]; the rotation is Ry * Rx * Rz.
  float sx = -m[2][1];
  // Rounding can push the value slightly past 1, where asin would return NaN.
  sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    // Column 2 is (sin y cos x, -sin x, cos y cos x), so cos x cancels in the ratio; z comes out
    // of row 1 the same way. Near x = 90 degrees cos x vanishes and both ratios lose their
    // meaning.
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: fold z into y
    // At x = 90 only y - z can be recovered: angles (90, 30, 10) come back as (90, 20, 0), which
    // is the same rotation.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const {
  return QuatToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  const glm::quat q = EulerToQuat(degrees);
  if (q == localRotation_) return;
  localRotation_ = q;
  MarkDirty();
}

// Moved(), inline where a world move ends in it (SetPosition: every good in flight).
[[gnu::always_inline]] inline void Transform::MovedInline() {
  const Transform* p = parent_;
  if (worldDirty_ || linkedChildren_ != 0 || (p && p->worldDirty_)) {
    MarkDirty(false);
    return;
  }
  // Clean here means clean all the way up: a dirty transform's subtree is always dirty.
  SetOriginBelow(world_.matrix, p ? &p->world_.matrix : nullptr, localPosition_);
  inverseDirty_ = true;
  const glm::vec3 origin(world_.matrix[3]);
  for (Component* w : watchers_) w->OnTransformMoved(origin, turnStamp_);
}

void Transform::Moved() {
  MovedInline();
}

void Transform::MarkDirty(bool turned) {
  // A dirty transform's subtree is dirty already (a child is only refreshed through its
  // parent), and a turned one's subtree is turned: stop where nothing would be added.
  if (worldDirty_ && (turnDirty_ || !turned)) return;
  const bool told = worldDirty_;
  worldDirty_ = true;
  inverseDirty_ = true;
  turnDirty_ = turnDirty_ || turned;
  if (!told)
    for (Component* w : watchers_) w->OnTransformChanged(false);
  if (linkedChildren_ != 0) MarkChildrenDirty(turned);
}

// Apart from MarkDirty, so a leaf's mark (every good in flight, every frame) stays a short call.
void Transform::MarkChildrenDirty(bool turned) {
  for (auto& child : gameObject()->children()) child->transform()->MarkDirty(turned);
}

void Transform::NotifyReparented() {
  // MarkDirty stops at parts that are already dirty, so the calls below walk the whole subtree
  // themselves to reach every watcher.
  MarkDirty();
  for (Component* w : watchers_) w->OnTransformChanged(true);
  for (auto& child : gameObject()->children()) child->transform()->NotifyReparented();
}

void Transform::AddWatcher(Component* watcher) {
  // Adding a watcher twice has no effect, so it is called once per change and a single
  // RemoveWatcher is enough.
  if (!watchers_.Contains(watcher)) watchers_.Add(watcher);
}

void Transform::RemoveWatcher(Component* watcher) {
  watchers_.Remove(watcher);
}

const Transform::WorldPose& Transform::RefreshWorld() const {
  const Transform* p = parent();
  const WorldPose* up = p ? &p->World() : nullptr;
  if (!turnDirty_) {
    // Only origins moved on the way up: the columns are still those of the same inputs.
    SetOriginBelow(world_.matrix, up ? &up->matrix : nullptr, localPosition_);
    worldDirty_ = false;
    return world_;
  }
  // translate * rotate * scale, built directly; the product with the parent as affine maps.
  const glm::mat3 turn = glm::mat3_cast(localRotation_);
  const glm::vec3 x = turn[0] * localScale_.x, y = turn[1] * localScale_.y,
                  z = turn[2] * localScale_.z;
  if (up) {
    const glm::mat3 m(up->matrix);
    world_.matrix =
        glm::mat4(glm::vec4(m * x, 0.0f), glm::vec4(m * y, 0.0f), glm::vec4(m * z, 0.0f),
                  glm::vec4(m * localPosition_ + glm::vec3(up->matrix[3]), 1.0f));
    world_.rotation = glm::normalize(up->rotation * localRotation_);
    world_.lossyScale = up->lossyScale * localScale_;
  } else {
    world_.matrix = glm::mat4(glm::vec4(x, 0.0f), glm::vec4(y, 0.0f), glm::vec4(z, 0.0f),
                              glm::vec4(localPosition_, 1.0f));
    world_.rotation = localRotation_;
    world_.lossyScale = localScale_;
  }
  worldDirty_ = false;
  turnDirty_ = false;
  ++turnStamp_;
  return world_;
}

const glm::mat4& Transform::RefreshInverse() const {
  inverse_ = glm::inverse(World().matrix);
  inverseDirty_ = false;
  return inverse_;
}

glm::vec3 Transform::position() const {
  return glm::vec3(World().matrix[3]);
}

void Transform::SetPosition(const glm::vec3& world) {
  Transform* p = parent();
  const glm::vec3 local = p ? p->InverseTransformPoint(world) : world;
  if (local == localPosition_) return;
  localPosition_ = local;
  MovedInline();
}

glm::quat Transform::rotation() const {
  return World().rotation;
}

void Transform::SetRotation(const glm::quat& world) {
  // Already facing that way (billboards re-set the camera's rotation every frame): going
  // through the parent's inverse would only add rounding.
  if (rotation() == world) return;
  Transform* p = parent();
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const {
  return QuatToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::lossyScale() const {
  return World().lossyScale;
}

glm::vec3 Transform::forward() const {
  return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return AffinePoint(localToWorldMatrix(), local);
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return AffinePoint(worldToLocalMatrix(), world);
}

void Transform::LookAt(const glm::vec3& target) {
  glm::vec3 dir = target - position();
  // A target closer than 1e-6 gives no usable direction, so the rotation is left alone.
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  float yaw = std::atan2(dir.x, dir.z);
  // A positive turn about x tips forward downwards, hence the minus: a target straight above
  // (dir.y = 1) gives pitch -90.
  float pitch = -std::asin(std::fmax(-1.0f, std::fmin(1.0f, dir.y)));
  SetRotation(EulerToQuat({glm::degrees(pitch), glm::degrees(yaw), 0.0f}));
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == other) return true;
  return false;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent()) t = t->parent();
  return const_cast<Transform*>(t);
}

std::size_t Transform::childCount() const {
  return gameObject()->children().size();
}

Transform* Transform::GetChild(std::size_t index) const {
  auto& kids = gameObject()->children();
  // children() closes holes first, so an index in range refers to an existing child.
  return index < kids.size() ? kids[index]->transform() : nullptr;
}

std::size_t Transform::GetSiblingIndex() const {
  GameObject* self = gameObject();
  if (self->parent())
    self->parent()->children();  // closes holes, so the index is current
  else
    self->scene()->roots();
  return self->siblingIndex_;
}

// Takes the first child of a matching name at each level and never backtracks to a later one of
// the same name. An empty path returns this transform, and "A/" finds the same as "A".
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    Transform* next = nullptr;
    for (auto& child : at->gameObject()->children())
      if (child->name() == part) {
        next = child->transform();
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* self = gameObject();
  if (newParent && newParent->IsChildOf(this)) return false;
  if (newParent && newParent->gameObject()->scene() != self->scene()) return false;
  if (newParent == parent()) return true;
  // During a teardown's hooks: what moves below the dying tree goes with it; what moves out
  // of it lives on, unless OnDestroy already ran on it (there is nothing left to keep).
  const bool intoDying = newParent && newParent->gameObject()->beingDestroyed_;
  const bool leavesDying = self->beingDestroyed_ && !self->teardownRoot_ && !intoDying;
  if (leavesDying && self->HasTornDownComponents()) {
    Debug::LogError("\"" + self->Path() +
                    "\" cannot leave its parent: it is being destroyed and its OnDestroy has run");
    return false;
  }
  glm::vec3 worldPos = position();
  glm::quat worldRot = rotation();
  glm::vec3 worldScale = lossyScale();

  std::unique_ptr<GameObject> owned = self->scene()->Detach(self);
  GameObject* parentObject = newParent ? newParent->gameObject() : nullptr;
  self->LinkParent(parentObject);
  // The cached world pose is the one below the old parent: what the new local values are worked
  // out from below must be read afresh, the turn included.
  MarkDirty();
  if (parentObject)
    GameObject::Append(parentObject->children_, std::move(owned));
  else
    self->scene()->AdoptRoot(std::move(owned));

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
    SetLocalScale(worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-8f)) *
                  glm::sign(parentScale + glm::vec3(1e-12f)));
  }
  NotifyReparented();
  Runtime::Instance().NoteHierarchyEdit();
  if (intoDying) self->SetBeingDestroyedRecursive(true);
  if (leavesDying) self->SetBeingDestroyedRecursive(false);
  bool parentActive = parentObject ? parentObject->activeInHierarchy() : true;
  self->ApplyParentActive(parentActive);
  return true;
}

}  // namespace engine
