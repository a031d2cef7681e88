#include "app/tutorial_pictures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_library.h"

namespace {
using eng::Color32;
using eng::render::PixelImage;

constexpr int kWidth = 96, kHeight = 128;

// Coverage of a capsule from (ax, ay) to (bx, by) of radius r at the pixel centre, with a soft edge.
float Capsule(int x, int y, float ax, float ay, float bx, float by, float r) {
  const float px = x + 0.5f - ax, py = y + 0.5f - ay, dx = bx - ax, dy = by - ay;
  const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  const float d = std::hypot(px - t * dx, py - t * dy);
  return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
}

// A raised index finger over a fist, outlined dark so it reads on light and dark ground.
PixelImage Hand() {
  PixelImage image(kWidth, kHeight);
  auto shape = [](int x, int up, float grow) {
    float c = Capsule(x, up, 48, 118, 48, 64, 11 + grow);                    // index finger
    c = std::max(c, Capsule(x, up, 44, 50, 56, 24, 30 + grow));              // fist
    c = std::max(c, Capsule(x, up, 20, 62, 30, 42, 9 + grow));               // thumb
    return c;
  };
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const int up = kHeight - 1 - y;  // laid out with y up
      const float outline = shape(x, up, 4), inside = shape(x, up, 0);
      const float t = inside;
      const Color32 skin{255, 226, 196, 255}, edge{50, 40, 36, 255};
      Color32 px{static_cast<uint8_t>(std::lround(edge.r + (skin.r - edge.r) * t)),
                 static_cast<uint8_t>(std::lround(edge.g + (skin.g - edge.g) * t)),
                 static_cast<uint8_t>(std::lround(edge.b + (skin.b - edge.b) * t)),
                 static_cast<uint8_t>(std::lround(255 * outline))};
      image.Set(x, y, px);
    }
  return image;
}
}  // namespace

void RegisterTutorialPictures() { eng::render::SpriteLibrary::Register("UI/Tutorial/Hand", Hand()); }
