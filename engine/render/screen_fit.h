#pragma once
// Sizes the interface to a drawable of width x height pixels: the UI screen, the canvases' scale factor
// (the reference layout, of the size the game sets, fits inside; none set: scale 1) and the cameras' pixel
// size.
#include "engine/math/vector.h"

namespace eng::render {

class ScreenFit {
 public:
  static void SetReferenceSize(Vector2 size) { _reference = size; }
  static Vector2 referenceSize() { return _reference; }

  static float ScaleFor(int width, int height);
  // True when a canvas changed its scale (the layout then runs again).
  static bool Apply(int width, int height);

 private:
  static Vector2 _reference;
};

}  // namespace eng::render
