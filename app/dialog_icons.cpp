#include "app/dialog_icons.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_library.h"

namespace {
using eng::Color32;
using eng::render::PixelImage;

constexpr int kSize = 128;

// A filled disc with a white "!" (mark) or "i" (dot above the bar).
PixelImage Icon(Color32 disc, bool dotOnTop) {
  PixelImage image(kSize, kSize);
  const float c = kSize / 2.0f, r = kSize / 2.0f - 2;
  const Color32 white{255, 255, 255, 255};
  auto inBar = [&](int x, int y) { return std::abs(x - c) < 8 && y > (dotOnTop ? 24 : 44) && y < (dotOnTop ? 84 : 104); };
  auto inDot = [&](int x, int y) {
    float dy = y - (dotOnTop ? 100.0f : 28.0f);
    return (x - c) * (x - c) + dy * dy < 100;
  };
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float dx = x + 0.5f - c, dy = y + 0.5f - c;
      if (dx * dx + dy * dy > r * r) continue;
      int up = kSize - 1 - y;  // the shapes are laid out with y up
      image.Set(x, y, inBar(x, up) || inDot(x, up) ? white : disc);
    }
  return image;
}

// Distance from (x, y) to the segment a-b.
float ToSegment(float x, float y, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

enum class Mark { Check, Dash, Cross };

// A white disc with a dark mark, for an image to tint: a tick, a bar or a cross.
PixelImage Judgement(Mark mark) {
  PixelImage image(kSize, kSize);
  const float c = kSize / 2.0f, r = kSize / 2.0f - 2, stroke = 9;
  const Color32 white{255, 255, 255, 255}, ink{35, 35, 40, 255};
  auto inMark = [&](float x, float y) {
    switch (mark) {
      case Mark::Check:
        return std::min(ToSegment(x, y, 34, 66, 56, 42), ToSegment(x, y, 56, 42, 96, 88)) < stroke;
      case Mark::Dash:
        return ToSegment(x, y, 36, c, 92, c) < stroke;
      case Mark::Cross:
        return std::min(ToSegment(x, y, 40, 40, 88, 88), ToSegment(x, y, 40, 88, 88, 40)) < stroke;
    }
    return false;
  };
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float px = x + 0.5f, py = kSize - y - 0.5f;  // the marks are laid out with y up
      if ((px - c) * (px - c) + (py - c) * (py - c) > r * r) continue;
      image.Set(x, y, inMark(px, py) ? ink : white);
    }
  return image;
}
}  // namespace

void RegisterDialogIcons() {
  eng::render::SpriteLibrary::RegisterDrawn("UI/Icons/Warning", [] { return Icon({240, 170, 40, 255}, false); });
  eng::render::SpriteLibrary::RegisterDrawn("UI/Icons/Error", [] { return Icon({215, 65, 55, 255}, false); });
  eng::render::SpriteLibrary::RegisterDrawn("UI/Icons/Dialog", [] { return Icon({60, 130, 220, 255}, true); });
  eng::render::SpriteLibrary::RegisterDrawn("UI/Icons/Good", [] { return Judgement(Mark::Check); });
  eng::render::SpriteLibrary::RegisterDrawn("UI/Icons/Fair", [] { return Judgement(Mark::Dash); });
  eng::render::SpriteLibrary::RegisterDrawn("UI/Icons/Bad", [] { return Judgement(Mark::Cross); });
}
