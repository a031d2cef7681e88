#pragma once
// A value between minValue and maxValue, optionally whole numbers. Every value is clamped (and rounded,
// half to even) on the way in, and again when the range or wholeNumbers changes; NaN is ignored.
// Setting the value from code raises onValueChanged when it changes, unless SetValueWithoutNotify
// is used; a range change that moves the value raises it too. Pressing or dragging over the slider
// sets the value from the pointer's position along the slider's width, left to right.
#include "engine/core/handle.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng::ui {

class Slider : public Selectable, public PointerDownHandler, public DragHandler {
 public:
  UiEvent<float> onValueChanged;

  float value() const { return _value; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float minValue() const { return _min; }
  void SetMinValue(float v);
  float maxValue() const { return _max; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool v);
  // 0..1 position of the value in the range; 0 for an empty range.
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  // A rectangle whose right anchor follows the normalized value (the fill bar).
  RectTransform* fillRect() const { return _fillRect.get(); }
  void SetFillRect(RectTransform* rt);

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(Vector2 screen);
  void UpdateFill();

  float _min = 0, _max = 1, _value = 0;
  bool _wholeNumbers = false;
  Handle<RectTransform> _fillRect;
};

}  // namespace eng::ui
