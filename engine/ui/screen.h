#pragma once
// Size of the screen in pixels. Tests set it; the renderer's window sets it later.
namespace eng::ui {

class Screen {
 public:
  static int width() { return _width; }
  static int height() { return _height; }
  // Sizes below one pixel become one pixel.
  static void SetSize(int width, int height);

 private:
  static int _width, _height;
};

}  // namespace eng::ui
