#pragma once
// Renders a camera's 3D scene once into a picture of a given size and reads it back, as the frame
// renderer draws it. The frame renderer answers while it lives (it installs itself); without one there is
// no picture.
#include <functional>
#include <optional>

#include "engine/render/pixel_image.h"

namespace eng {
class Camera;
}

namespace eng::render {

class CameraCapture {
 public:
  using Renderer = std::function<PixelImage(Camera& camera, int width, int height)>;
  // The picture with every alpha 255, top row first.
  static std::optional<PixelImage> Render(Camera& camera, int width, int height);
  // Returns a token for Uninstall, which leaves a later install in place.
  static int Install(Renderer renderer);
  static void Uninstall(int token);

 private:
  static inline Renderer _renderer;
  static inline int _token = 0;
};

}  // namespace eng::render
