/*
 * Computes the racket pictures pixel by pixel and registers them as finished images, so all the
 * drawing happens during RegisterRacketPictures. The round pictures turn each pixel into a radius
 * and an angle with At, pick colour or strength from those, and soften the outline with Edge.
 * Image rows run from the top down, so they flip y before calling At, which expects y up.
 */
#include "app/racket_pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/sprite_library.h"

namespace {
using eng::Color32;
using eng::render::PixelImage;

constexpr int kSize = 256;
constexpr float kCentre = kSize / 2.0f;

// Turns a signed distance to an outline, in pixels and positive inside, into coverage: 0 gives
// 0.5, and half a pixel either way gives 1 or 0.
float Edge(float inside) { return std::clamp(inside + 0.5f, 0.0f, 1.0f); }

struct Polar {
  float radius, degrees;  // degrees clockwise from the top
};
Polar At(int x, int y) {
  const float dx = x + 0.5f - kCentre, dy = y + 0.5f - kCentre;
  // With dx passed first, the angle is 0 at the top and grows clockwise. The left half comes out
  // negative and is shifted by 360: a point straight to the left gives -90, then 270.
  float degrees = std::atan2(dx, dy) * 180 / std::numbers::pi_v<float>;
  if (degrees < 0) degrees += 360;
  return {std::hypot(dx, dy), degrees};
}

PixelImage Wheel() {
  const Color32 win{70, 150, 85, 255}, lose{150, 55, 60, 255}, rim{230, 190, 90, 255}, hub{40, 38, 48, 255};
  PixelImage image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const Polar p = At(x, kSize - 1 - y);
      // The half-sector shift centres sector 0, a winning one, on the top. For example 350 degrees
      // becomes 12.5 after the wrap, sector 0, while 30 becomes 52.5, sector 1, a losing one.
      const int sector = static_cast<int>(std::fmod(p.degrees + 22.5f, 360.0f) / 45);
      Color32 c = p.radius > kCentre - 12 ? rim : (sector % 2 == 0 ? win : lose);
      if (p.radius < 26) c = hub;
      c.a = static_cast<uint8_t>(std::lround(255 * Edge(kCentre - 1 - p.radius)));
      image.Set(x, y, c);
    }
  return image;
}

PixelImage Pointer() {
  PixelImage image(kSize / 2, kSize / 2);
  const int size = kSize / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // A triangle pointing down: full width at the top, its tip at the bottom.
      const float half = (size - y - 0.5f) / size * (size / 2.0f);
      // Horizontal distance to the slanted side: half shrinks from 63.75 pixels in the top row to
      // 0.25 in the last.
      const float inside = half - std::fabs(x + 0.5f - size / 2.0f);
      image.Set(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(255 * Edge(inside)))});
    }
  return image;
}

PixelImage Radar() {
  PixelImage image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const Polar p = At(x, kSize - 1 - y);
      const float disc = Edge(kCentre - 1 - p.radius);
      float ring = 0;
      // Each ring is solid up to 1.5 pixels from its radius and gone at 2.5; the strongest one
      // counts.
      for (float r : {kCentre - 4, kCentre * 0.66f, kCentre * 0.33f}) ring = std::max(ring, Edge(2 - std::fabs(p.radius - r)));
      // Brightest at the top and fading clockwise to nothing at 60 degrees; at 30 degrees it is
      // 0.5, which gives an alpha of 0.4 below.
      const float sweep = p.degrees < 60 ? 1 - p.degrees / 60 : 0;
      const float alpha = disc * std::max({0.12f, ring, sweep * 0.8f});
      image.Set(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(255 * alpha))});
    }
  return image;
}
}  // namespace

void RegisterRacketPictures() {
  eng::render::SpriteLibrary::Register("UI/Racket/Wheel", Wheel());
  eng::render::SpriteLibrary::Register("UI/Racket/Pointer", Pointer());
  eng::render::SpriteLibrary::Register("UI/Racket/Radar", Radar());
}
