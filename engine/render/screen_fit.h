#pragma once
// Sizes the interface to a drawable of width x height pixels: the UI screen, the canvases' scale factor
// (the reference layout of 1080 x 1920 fits inside) and the cameras' pixel size.
namespace eng::render {

class ScreenFit {
 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  static float ScaleFor(int width, int height);
  // True when a canvas changed its scale (the layout then runs again).
  static bool Apply(int width, int height);
};

}  // namespace eng::render
