#pragma once
// The scene's one pointer reader behind the on-screen joystick: it keeps the joystick centre
// and a drag direction clamped to `radius`, and tells listeners when a press starts, is held
// and ends. A press that begins over the UI is ignored for its whole length.
#include <glm/vec2.hpp>

#include "engine/core/event.h"
#include "game/framework/persistent_singleton.h"

namespace game {

class InputTouch : public BV::PersistentSingleton<InputTouch> {
 public:
  static constexpr const char* kTypeName = "InputTouch";

  // Editor-set (radius and isFixed are replaced by a registering joystick).
  float deadZone = 1.0f;
  float radius = 30.0f;
  bool isFixed = false;

  // Class-level notifications, shared by every instance: press, release, every held frame.
  // They live as long as the runtime. O(1).
  static engine::Event<>& OnDown();
  static engine::Event<>& OnUp();
  static engine::Event<>& OnClicking();
  // Removes one handler from each notification; safe during teardown (never creates the
  // notifications). O(handlers).
  static void RemoveListeners(engine::Event<>::HandlerId onDown, engine::Event<>::HandlerId onUp,
                              engine::Event<>::HandlerId onClicking);

  // Screen points (pixels) of the current press; see the class comment. O(1).
  glm::vec2 Center() const { return center_; }
  void SetCenter(glm::vec2 c) { center_ = c; }
  glm::vec2 LastPoint() const { return lastPoint_; }
  glm::vec2 TouchPoint() const { return touchPoint_; }
  bool Clicking() const { return clicking_; }
  glm::vec2 Direction() const { return direction_; }
  // A press is in progress and the finger is off the centre.
  bool Moved() const;

  // Centre and direction to zero, no press; the touch points stay.
  void ResetInput();
  // Whether the current press is over a UI element (false without a UI system). O(UI objects).
  bool IsTouchUI() const;

  // Reads the primary pointer: press, held frame, release (in that order).
  void Update() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("deadZone", &InputTouch::deadZone)
        .Field("radius", &InputTouch::radius)
        .Field("isFixed", &InputTouch::isFixed);
  }

 private:
  void Hold(glm::vec2 pointer);

  glm::vec2 center_{0.0f};
  glm::vec2 lastPoint_{0.0f};
  glm::vec2 touchPoint_{0.0f};
  glm::vec2 direction_{0.0f};
  bool clicking_ = false;
};

}  // namespace game
