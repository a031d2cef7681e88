/*
 * Paints three 256 by 256 portraits pixel by pixel and registers them as sprites. Each shape
 * function returns how much of a pixel it covers, from 0 to 1, and Mix lays a colour over the
 * pixel by that amount. Later shapes hide earlier ones, so the order of the Mix calls in Face is
 * the depth order.
 */
#include "app/character_faces.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_library.h"

namespace {
using eng::Color32;
using eng::render::PixelImage;

constexpr int kSize = 256;
enum class Mood { Positive, Happy, Unhappy };

// Softens an edge over one pixel: a centre right on the edge gives 0.5, a quarter pixel inside
// gives 0.75, half a pixel or more outside gives 0.
float Cover(float distanceInside) { return std::clamp(distanceInside + 0.5f, 0.0f, 1.0f); }
float Disc(float x, float y, float cx, float cy, float r) { return Cover(r - std::hypot(x - cx, y - cy)); }
float Box(float x, float y, float x0, float y0, float x1, float y1) {
  return std::min({Cover(x - x0), Cover(x1 - x), Cover(y - y0), Cover(y1 - y)});
}
// A stroke along the arc of radius r around (cx, cy), on the lower half (dir -1) or the upper half (dir 1).
float Arc(float x, float y, float cx, float cy, float r, float width, float dir, float halfSpan) {
  // The span cuts the stroke's ends straight, without the soft edge.
  if ((y - cy) * dir < 0 || std::abs(x - cx) > halfSpan) return 0;
  return Cover(width / 2 - std::abs(std::hypot(x - cx, y - cy) - r));
}

Color32 Mix(Color32 a, Color32 b, float t) {
  auto lerp = [t](uint8_t u, uint8_t v) { return static_cast<uint8_t>(std::lround(u + (v - u) * t)); };
  return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

// A man in a fedora on a round backdrop; the mood sets the backdrop, the brows and the mouth.
PixelImage Face(Mood mood) {
  const Color32 none{0, 0, 0, 0}, skin{236, 196, 160, 255}, hat{38, 36, 44, 255}, band{170, 40, 46, 255},
      ink{45, 30, 28, 255}, suit{52, 56, 70, 255}, shirt{235, 232, 225, 255};
  const Color32 back = mood == Mood::Happy ? Color32{86, 150, 96, 255}
                       : mood == Mood::Unhappy ? Color32{150, 70, 64, 255}
                                               : Color32{70, 100, 150, 255};
  PixelImage image(kSize, kSize);
  const float c = kSize / 2.0f;
  for (int py = 0; py < kSize; ++py)
    for (int px = 0; px < kSize; ++px) {
      const float x = px + 0.5f, y = kSize - py - 0.5f;  // laid out with y up
      // The radius of 126 leaves a two-pixel margin, so the image border doesn't cut the soft rim.
      const float round = Disc(x, y, c, c, c - 2);
      if (round <= 0) {
        image.Set(px, py, none);
        continue;
      }
      Color32 out = back;
      // The centre lies below the picture, so only the disc's top shows, up to y = 80.
      out = Mix(out, suit, Disc(x, y, c, -40, 120));
      // The minimum of two coverages is their intersection: the shirt stays inside the suit.
      out = Mix(out, shirt, std::min(Disc(x, y, c, -40, 120), Box(x, y, c - 18, 0, c + 18, 90)));
      out = Mix(out, band, Box(x, y, c - 7, 20, c + 7, 80));
      out = Mix(out, skin, Disc(x, y, c, 128, 66));
      // Brows: level, raised or drawn together.
      for (float side : {-1.0f, 1.0f}) {
        const float tilt = mood == Mood::Unhappy ? -0.35f * side : mood == Mood::Happy ? 0.15f * side : 0;
        // The brow's height follows x, which slants the box: at 12 pixels from its middle an
        // unhappy brow has moved by 4.2, the inner end up.
        const float bx = c + side * 24, by = 150 + (x - bx) * tilt;
        out = Mix(out, ink, Box(x, y, bx - 12, by - 3, bx + 12, by + 3));
        out = Mix(out, ink, Disc(x, y, bx, 138, 6));
      }
      if (mood == Mood::Happy) {
        // The box keeps the disc's part below y = 108, an open grin; the teeth then fill its top
        // ten pixels.
        const float open = std::min(Disc(x, y, c, 110, 26), Box(x, y, 0, 84, kSize, 108));
        out = Mix(out, ink, open);
        out = Mix(out, Color32{250, 250, 250, 255}, std::min(open, Box(x, y, c - 18, 98, c + 18, 108)));
      } else if (mood == Mood::Positive) {
        out = Mix(out, ink, Arc(x, y, c, 118, 24, 5, -1, 20));
      } else {
        // The upper half of a circle around y = 84 peaks at 106 and bends down at the ends, a
        // frown.
        out = Mix(out, ink, Arc(x, y, c, 84, 22, 5, 1, 19));
      }
      // The fedora: a brim and a crown with its band.
      out = Mix(out, hat, Box(x, y, c - 92, 172, c + 92, 186));
      // The disc rounds the crown's upper corners: at its sides, 56 from the middle, it reaches
      // only to y = 212.
      out = Mix(out, hat, std::min(Box(x, y, c - 56, 184, c + 56, 238), Disc(x, y, c, 170, 70)));
      out = Mix(out, band, Box(x, y, c - 56, 186, c + 56, 198));
      // Every colour mixed in is opaque, so the rim's transparency has to be set last.
      out.a = static_cast<uint8_t>(std::lround(255 * round));
      image.Set(px, py, out);
    }
  return image;
}
}  // namespace

void RegisterCharacterFaces() {
  eng::render::SpriteLibrary::Register("UI/Characters/Positive", Face(Mood::Positive));
  eng::render::SpriteLibrary::Register("UI/Characters/Happy", Face(Mood::Happy));
  eng::render::SpriteLibrary::Register("UI/Characters/Unhappy", Face(Mood::Unhappy));
}
