#pragma once
// The on-screen joystick: a base disc and a knob drawn from the pointer reader's centre and
// drag. It only shows the drag; movement reads the pointer itself.
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <string_view>
#include <utility>

#include "engine/base/enum_traits.h"
#include "engine/core/event.h"
#include "engine/graphics/camera.h"
#include "engine/ui/rect_transform.h"

namespace game {

class InputTouch;

// How the joystick centre behaves while dragging.
enum class JoyType : std::int32_t { Follow = 0, Fixed = 1 };

class JoyStick : public engine::Component {
 public:
  // Editor-set.
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::RectTransform> background;
  engine::Ref<engine::RectTransform> handle;
  float radius = 100.0f;
  // True: always visible, back to rest on release. False: shown only while pressed.
  bool spring = false;
  JoyType type = JoyType::Follow;

  // Subscribes to the pointer reader and puts the joystick at rest; once only until Cancel.
  void Register();
  // Unsubscribes, so a later Register subscribes again.
  void Cancel();
  // True while subscribed to the pointer reader.
  bool Initialized() const { return initialized_; }

  // Handlers of the pointer reader's press, held and release notifications.
  void SetCoordinate();
  void UpdateCoordinate();
  void ResetCoordinate();
  // A screen point in the enclosing canvas's local units (through uiCamera). O(depth).
  glm::vec2 Screen2UGUI(glm::vec2 screenPos) const;

  // The rest point of base and knob (the knob's anchored position at registration).
  glm::vec2 DefaultPoint() const { return defalutPoint; }

  // Registers once the rectangles have settled their anchored positions (after every Awake).
  void Start() override { Register(); }
  // Unsubscribes.
  void OnDestroy() override { Cancel(); }
  bool WantsUpdates() const override { return false; }

  template <class F>
  static void Describe(F& f) {
    f.Field("uiCamera", &JoyStick::uiCamera)
        .Field("background", &JoyStick::background)
        .Field("handle", &JoyStick::handle)
        .Field("radius", &JoyStick::radius)
        .Field("spring", &JoyStick::spring)
        .Field("type", &JoyStick::type);
  }

 private:
  // Puts the rectangle's pivot at `point` (root-rectangle units, as Screen2UGUI gives). O(depth).
  void Place(const engine::Ref<engine::RectTransform>& rect, glm::vec2 point) const;

  engine::Ref<InputTouch> input;
  engine::Ref<engine::RectTransform> rootRect;
  glm::vec2 defalutPoint{0.0f};
  bool initialized_ = false;
  engine::Event<>::HandlerId onDownId_ = 0;
  engine::Event<>::HandlerId onUpId_ = 0;
  engine::Event<>::HandlerId onClickingId_ = 0;
};

}  // namespace game

template <>
struct engine::EnumTraits<game::JoyType> {
  static constexpr std::array<std::pair<std::string_view, game::JoyType>, 2> entries{{
      {"Follow", game::JoyType::Follow},
      {"Fixed", game::JoyType::Fixed},
  }};
};
