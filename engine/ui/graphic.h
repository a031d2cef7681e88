#pragma once
// Base of drawn UI elements: a colour and whether the element takes pointer hits.
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace eng::ui {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Graphic() { _ticks = false; }

  Color color() const { return _color; }
  void SetColor(Color c) { _color = c; }
  bool raycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool v) { _raycastTarget = v; }

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // Colour alpha times the alpha of the canvas groups above: what the renderer draws.
  float visibleAlpha() const;
  // True when the screen point lies inside the element's rectangle.
  bool ContainsScreenPoint(Vector2 screen) const;

 private:
  Color _color = Color::white();
  bool _raycastTarget = true;
};

}  // namespace eng::ui
