#pragma once
// Small visual helpers: a label that faces the screen the way the camera looks, and a smoke
// puff copied each time its object is enabled.
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace game {

class LookAtCamera : public engine::Component {
 public:
  bool updateAlways = false;

  void OnEnable() override;
  void LateUpdate() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("updateAlways", &LookAtCamera::updateAlways);
  }

 private:
  void Orient();
  engine::Ref<engine::Transform> m_mainCamera;
};

class InstantiateSmoke : public engine::Component {
 public:
  engine::Ref<engine::Transform> smokeTf;

  void OnEnable() override;
  bool WantsUpdates() const override { return false; }

  template <class F>
  static void Describe(F& f) {
    f.Template("smokeTf", &InstantiateSmoke::smokeTf);
  }
};

}  // namespace game
