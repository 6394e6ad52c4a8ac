#pragma once
// Slider: a value between minValue and maxValue. The value is clamped (and rounded with
// wholeNumbers) whenever it is read or set, so the fields may load in any order. A change raises
// onValueChanged once; setting the same value again raises nothing. The fill and handle
// rectangles follow the value through their anchors. Pressing or dragging on the slider sets
// the value from the pointer's position along its rectangle.
#include <cstdint>

#include "engine/base/enum_traits.h"
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection : std::int32_t {
  LeftToRight = 0,
  RightToLeft = 1,
  BottomToTop = 2,
  TopToBottom = 3,
};

class Slider final : public Selectable {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;

  template <class F>
  static void Describe(F& f) {
    Selectable::Describe(f);
    f.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .template Property<float>(
            "value", [](const Slider& s) { return s.raw_; },
            [](Slider& s, float v) { s.raw_ = v; });
  }

  // The value, clamped to the range (rounded with wholeNumbers). O(1).
  float value() const { return Clamp(raw_); }
  // Sets the clamped value; raises onValueChanged when it changed. O(handlers).
  void SetValue(float value);
  // Sets the clamped value silently (visuals still follow). O(1).
  void SetValueWithoutNotify(float value);
  // The value as a fraction of the range (0 when the range is empty). O(1).
  float normalizedValue() const;
  // Sets the value at `fraction` (clamped to 0..1) of the range, with notification.
  void SetNormalizedValue(float fraction);
  // The value `value` would be stored as. O(1).
  float Clamp(float value) const;

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEnable() override;

 private:
  void SetFromPointer(glm::vec2 screen);
  void UpdateVisuals();

  float raw_ = 0.0f;
};

template <>
struct EnumTraits<SliderDirection> {
  static constexpr std::array<std::pair<std::string_view, SliderDirection>, 4> entries{{
      {"LeftToRight", SliderDirection::LeftToRight},
      {"RightToLeft", SliderDirection::RightToLeft},
      {"BottomToTop", SliderDirection::BottomToTop},
      {"TopToBottom", SliderDirection::TopToBottom},
  }};
};

}  // namespace engine
