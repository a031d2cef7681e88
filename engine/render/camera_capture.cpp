/*
 * Forwards a capture request to the one renderer held in static state and makes the returned
 * picture opaque.
 */
#include "engine/render/camera_capture.h"

namespace eng::render {

std::optional<PixelImage> CameraCapture::Render(Camera& camera, int width, int height) {
  if (!_renderer || width <= 0 || height <= 0) return std::nullopt;
  PixelImage image = _renderer(camera, width, height);
  auto& bytes = image.bytes();
  for (size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 255;
  return image;
}

int CameraCapture::Install(Renderer renderer) {
  _renderer = std::move(renderer);
  // Each install gets a new number, so an earlier owner's token stops matching.
  return ++_token;
}

void CameraCapture::Uninstall(int token) {
  if (token == _token) _renderer = nullptr;
}

}  // namespace eng::render
