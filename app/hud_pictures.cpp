#include "app/hud_pictures.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/render/sprite_library.h"

namespace {
using eng::Color32;
using eng::render::PixelImage;

constexpr int kSize = 128;

// Coverage of a disc of radius r around (cx, cy) at the pixel centre (x, y), with a one-pixel soft edge.
float Disc(int x, int y, float cx, float cy, float r) {
  float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
  return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
}

Color32 Mix(Color32 a, Color32 b, float t) {
  auto lerp = [t](uint8_t u, uint8_t v) { return static_cast<uint8_t>(std::lround(u + (v - u) * t)); };
  return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

PixelImage Disc(Color32 color) {
  PixelImage image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float a = Disc(x, y, kSize / 2.0f, kSize / 2.0f, kSize / 2.0f - 1);
      image.Set(x, y, {color.r, color.g, color.b, static_cast<uint8_t>(std::lround(color.a * a))});
    }
  return image;
}

// A white ring, tinted by its image: the chosen-mark of the pickers.
PixelImage Ring() {
  PixelImage image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float outer = Disc(x, y, kSize / 2.0f, kSize / 2.0f, kSize / 2.0f - 1);
      float inner = Disc(x, y, kSize / 2.0f, kSize / 2.0f, kSize / 2.0f - 13);
      image.Set(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(255 * std::max(0.0f, outer - inner)))});
    }
  return image;
}

// A configuration badge: a ring of the configuration's colour around a darker core.
PixelImage Badge(Color32 ring) {
  PixelImage image = Disc(ring);
  const Color32 core{40, 38, 48, 255};
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float inside = Disc(x, y, kSize / 2.0f, kSize / 2.0f, kSize / 2.0f - 22);
      if (inside > 0) image.Set(x, y, Mix(image.Get(x, y), core, inside));
    }
  return image;
}

// Head and shoulders on a disc.
PixelImage Avatar(Color32 back = {70, 84, 110, 255}) {
  PixelImage image(kSize, kSize);
  const Color32 none{0, 0, 0, 0}, figure{228, 222, 210, 255};
  const float c = kSize / 2.0f;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      int up = kSize - 1 - y;  // the shapes are laid out with y up
      float inside = Disc(x, y, c, c, c - 1);
      float person = std::max(Disc(x, up, c, 80, 24), Disc(x, up, c, 6, 50));
      Color32 px = Mix(back, figure, person);
      px.a = static_cast<uint8_t>(std::lround(255 * inside));
      image.Set(x, y, inside > 0 ? px : none);
    }
  return image;
}
}  // namespace

void RegisterHudPictures() {
  eng::render::SpriteLibrary::RegisterDrawn("UI/HUD/Disc", [] { return Disc({255, 255, 255, 255}); });
  eng::render::SpriteLibrary::RegisterDrawn("UI/HUD/Ring", [] { return Ring(); });
  eng::render::SpriteLibrary::RegisterDrawn("UI/Store/ConfigStandard", [] { return Badge({150, 160, 180, 255}); });
  eng::render::SpriteLibrary::RegisterDrawn("UI/Store/ConfigInstitution", [] { return Badge({255, 209, 89, 255}); });
  eng::render::SpriteLibrary::RegisterDrawn("UI/HUD/Avatar", [] { return Avatar(); });
  // The profile's business rating: good, middle and bad.
  eng::render::SpriteLibrary::RegisterDrawn("UI/Profile/RatingGood", [] { return Badge({70, 190, 90, 255}); });
  eng::render::SpriteLibrary::RegisterDrawn("UI/Profile/RatingMiddle", [] { return Badge({240, 180, 60, 255}); });
  eng::render::SpriteLibrary::RegisterDrawn("UI/Profile/RatingBad", [] { return Badge({220, 70, 60, 255}); });
  // The avatars a profile can pick, by number.
  const Color32 backs[] = {{150, 60, 60, 255}, {60, 120, 170, 255}, {70, 140, 80, 255}, {160, 120, 40, 255},
                           {110, 70, 150, 255}, {40, 130, 130, 255}, {170, 80, 130, 255}, {90, 90, 90, 255}};
  for (size_t i = 0; i < std::size(backs); ++i)
    eng::render::SpriteLibrary::RegisterDrawn("Avatars/" + std::to_string(i), [back = backs[i]] { return Avatar(back); });
}
