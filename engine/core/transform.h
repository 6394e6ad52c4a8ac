#pragma once
// Transform: position, rotation and scale of an object relative to its parent, and the
// hierarchy (parent, children in sibling order). World values are cached: a change of local
// values marks the transform and its subtree dirty (stopping at parts already dirty, since a
// dirty transform's children are always dirty too), and the next read recomputes what is dirty
// on the way up (O(dirty depth); O(1) when nothing changed). Euler angles are in degrees,
// applied z, then x, then y; forward is +z, right +x, up +y.
//
// Watchers (engine components such as colliders) hear of every change of the world pose of
// their object, also when it comes from an ancestor, and of re-parenting; a move that leaves
// the world pose current (a leaf's) comes as OnTransformMoved. They are called in the middle
// of a setter: they must only note the change, never change transforms or the hierarchy.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/base/small_list.h"
#include "engine/core/component.h"

namespace engine {

class Transform final : public Component {
 public:
  const glm::vec3& localPosition() const { return localPosition_; }
  // Sets the local position; marks the subtree's world values dirty (O(1) when already dirty),
  // or, for a leaf whose world pose and parent are current, works out its new world origin at
  // once. Setting the value it already has changes nothing (no one is told).
  void SetLocalPosition(const glm::vec3& p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    Moved();
  }
  const glm::quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q) {
    const glm::quat n = glm::normalize(q);
    if (n == localRotation_) return;
    localRotation_ = n;
    MarkDirty();
  }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    MarkDirty();
  }
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // World position. O(1) when cached, else O(dirty depth).
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  // World rotation. O(1) when cached.
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  // World scale, ignoring shear ("lossy").
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  // The cached world matrix (and its inverse, computed once per change). O(1) when cached.
  const glm::mat4& localToWorldMatrix() const { return World().matrix; }
  const glm::mat4& worldToLocalMatrix() const {
    // The inverse is only ever cleaned after the world pose, and dirtied with it.
    return inverseDirty_ ? RefreshInverse() : inverse_;
  }
  // Counts the rebuilds of the world matrix's rotation and scale columns: while it stays the
  // same, only the matrix's origin can have changed. Read it after the matrix. O(1).
  std::uint32_t turnStamp() const { return turnStamp_; }
  // Local point to world point.
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  // World point to local point.
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  // Moves by a world delta.
  void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
  // Turns so forward points at `target` (up: world up).
  void LookAt(const glm::vec3& target);

  // Parent transform, or null for a root. O(1).
  Transform* parent() const { return parent_; }
  // Re-parents (null: make a root of the object's scene). With `worldPositionStays` the world
  // pose is kept, otherwise the local values are. Refused (returns false) when `parent` is this
  // transform or one of its descendants, or lives in another scene.
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t childCount() const;
  // Child by sibling index (null when out of range).
  Transform* GetChild(std::size_t index) const;
  std::size_t GetSiblingIndex() const;
  // Direct child by name, or a slash-separated path of names; null when missing.
  Transform* Find(std::string_view path) const;
  // True when this is `other` or a descendant of it.
  bool IsChildOf(const Transform* other) const;
  // The root of this hierarchy.
  Transform* root() const;

  bool WantsUpdates() const override { return false; }

  // Engine components that want to hear of world pose changes (see above). O(watchers).
  void AddWatcher(Component* watcher);
  void RemoveWatcher(Component* watcher);

  static glm::quat EulerToQuat(const glm::vec3& degrees);
  static glm::vec3 QuatToEuler(const glm::quat& q);

 private:
  friend class GameObject;
  struct WorldPose {
    glm::mat4 matrix{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 lossyScale{1.0f};
  };
  const WorldPose& World() const { return worldDirty_ ? RefreshWorld() : world_; }
  // Recomputes what is dirty on the way up. O(dirty depth).
  const WorldPose& RefreshWorld() const;
  const glm::mat4& RefreshInverse() const;
  // After a change of the local position alone. A leaf whose world pose is current below a
  // current parent (a good in flight, every frame) keeps it current: only its origin moves,
  // computed now as RefreshWorld would compute it later, while the parent's matrix is at hand,
  // so the reads that follow (its collider's) find it clean. Anything else is marked dirty.
  void Moved();
  void MovedInline();
  // Marks the subtree's world values dirty; `turned`: rotation or scale changed too, not just
  // where the origin lies (a move alone keeps the subtree's world rotation and scale).
  void MarkDirty(bool turned = true);
  void MarkChildrenDirty(bool turned);
  // After re-parenting: every watcher of the subtree hears it, dirty or not. O(subtree).
  void NotifyReparented();

  // What a move and the next world look-up read, side by side: a frame that moves thousands
  // of goods touches this part of each transform and little else of it.
  glm::vec3 localPosition_{0.0f};
  mutable bool worldDirty_ = true;
  mutable bool turnDirty_ = true;  // world rotation, scale and matrix columns 0-2 are stale
  mutable bool inverseDirty_ = true;
  mutable std::uint32_t turnStamp_ = 0;
  // Objects linked below this one by GameObject::LinkParent; never less than the children there
  // are, so at 0 a change need not look at the object's children (a good is a leaf).
  std::uint32_t linkedChildren_ = 0;
  Transform* parent_ = nullptr;  // the parent object's transform, kept by GameObject::LinkParent
  SmallList<Component*, 2> watchers_;
  mutable WorldPose world_;
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 inverse_{1.0f};
};

}  // namespace engine
