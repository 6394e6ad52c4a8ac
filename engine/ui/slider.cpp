/*
 * Keeps a slider's raw value, its change event and its fill and handle anchors in step. Pointer
 * input becomes a fraction of the screen rectangle, then passes through SetNormalizedValue and
 * SetValue, which clamp, redraw and notify. Loading writes raw_ alone, so OnEnable brings the
 * visuals up to date.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

bool Vertical(SliderDirection d) {
  return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom;
}

bool Reversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

}  // namespace

float Slider::Clamp(float v) const {
  // std::clamp needs its bounds in order, and minValue may be the larger one.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
  raw_ = Clamp(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  // Compares clamped values: with a range of 0 to 1 and a loaded raw value of 5, setting 1 raises
  // nothing.
  const float before = value();
  SetValueWithoutNotify(v);
  if (value() != before) onValueChanged.Invoke(value());
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  return (value() - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float fraction) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEventData& data) {
  SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
  SetFromPointer(data.position);
}

void Slider::OnEnable() {
  UpdateVisuals();
}

void Slider::SetFromPointer(glm::vec2 screen) {
  const RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  const Rect r = rt->ScreenRect();
  const int axis = Vertical(direction) ? 1 : 0;
  const float length = r.size()[axis];
  if (length <= 0.0f) return;
  // With a left edge at 100 and a length of 200, a pointer at 150 gives 0.25, or 0.75 when
  // reversed.
  float t = (screen[axis] - r.min()[axis]) / length;
  if (Reversed(direction)) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int axis = Vertical(direction) ? 1 : 0;
  const bool reversed = Reversed(direction);
  if (RectTransform* fill = fillRect.Get()) {
    glm::vec2 lo(0.0f), hi(1.0f);
    if (reversed)
      lo[axis] = 1.0f - n;
    else
      hi[axis] = n;
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.Get()) {
    glm::vec2 lo(0.0f), hi(1.0f);
    // Coinciding anchors leave the handle's length along this axis to its own sizeDelta.
    lo[axis] = hi[axis] = reversed ? 1.0f - n : n;
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

}  // namespace engine
