#include "app/dialog_icons.h"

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
}  // namespace

void RegisterDialogIcons() {
  eng::render::SpriteLibrary::Register("UI/Icons/Warning", Icon({240, 170, 40, 255}, false));
  eng::render::SpriteLibrary::Register("UI/Icons/Error", Icon({215, 65, 55, 255}, false));
  eng::render::SpriteLibrary::Register("UI/Icons/Dialog", Icon({60, 130, 220, 255}, true));
}
