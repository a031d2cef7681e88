/*
 * Funnels value changes from code, range edits and the pointer through Set, which clamps, stores,
 * redraws the fill and then notifies. Listeners therefore see the new value and fill already in
 * place.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace eng::ui {

float Slider::Clamp(float v) const {
  // Low bound first: with min above max the value is min.
  if (v < _min) v = _min;
  else if (v > _max) v = _max;
  return _wholeNumbers ? Mathf::Round(v) : v;
}

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) return;
  float next = Clamp(v);
  // Ends the call when nothing changed, so a listener that sets the same value again does not
  // loop.
  if (next == _value) return;
  _value = next;
  UpdateFill();
  if (notify) onValueChanged.Invoke(_value);
}

void Slider::SetMinValue(float v) {
  if (std::isnan(v) || v == _min) return;
  _min = v;
  Set(_value, true);
  // Set returns early when the value stands, yet its share of the range has moved: 5 in 0 to 10 is
  // 0.5, but in -10 to 10 it is 0.75.
  UpdateFill();
}

void Slider::SetMaxValue(float v) {
  if (std::isnan(v) || v == _max) return;
  _max = v;
  Set(_value, true);
  UpdateFill();
}

void Slider::SetWholeNumbers(bool v) {
  if (v == _wholeNumbers) return;
  _wholeNumbers = v;
  Set(_value, true);
}

float Slider::normalizedValue() const { return _max == _min ? 0.0f : Mathf::InverseLerp(_min, _max, _value); }

void Slider::SetNormalizedValue(float v) {
  if (std::isnan(v)) return;
  SetValue(Mathf::Lerp(_min, _max, v));
}

void Slider::SetFillRect(RectTransform* rt) {
  _fillRect = rt;
  UpdateFill();
}

void Slider::UpdateFill() {
  if (RectTransform* fill = _fillRect.get()) fill->SetAnchors({0, 0}, {normalizedValue(), 1});
}

void Slider::SetFromPointer(Vector2 screen) {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt || !IsInteractable()) return;
  Rect r = rt->rect();
  if (r.width <= 0) return;
  float local = rt->InverseTransformPoint(screen).x;
  // With xMin -50 and width 100, a local x of 25 gives 0.75; positions beyond the ends stick to 0
  // or 1.
  SetNormalizedValue(Mathf::Clamp01((local - r.xMin()) / r.width));
}

void Slider::OnPointerDown(const PointerEvent& e) { SetFromPointer(e.position); }

void Slider::OnDrag(const PointerEvent& e) { SetFromPointer(e.position); }

}  // namespace eng::ui
