/*
 * Softens an image by averaging along its rows and then its columns. The sums live in members that
 * each output pixel resets, fills and reads in that order, so one Blur cannot run two passes at
 * the same time.
 */
#include "ambience/blur.h"

#include <algorithm>
#include <cmath>

using eng::render::PixelImage;

PixelImage Blur::FastBlur(PixelImage image, int blurRadius, int blurIterations) {
  for (int i = 0; i < blurIterations; ++i) {
    image = BlurImage(image, blurRadius, true);
    image = BlurImage(image, blurRadius, false);
  }
  return image;
}

PixelImage Blur::BlurImage(const PixelImage& image, int blurSize, bool horizontal) {
  const int r = std::max(blurSize, 1);
  const int w = image.width(), h = image.height();
  PixelImage out(w, h);
  // Along a line of n pixels; at(i) reads the line's i-th input pixel.
  auto line = [&](int n, auto at, auto put) {
    for (int i = 0; i < n; ++i) {
      ResetPixel();
      // With r = 2 and n = 5, pixel 2 adds pixels 2 and 3 here and 2 and 1 below, so it weighs
      // half of the mean. Pixel 1 adds 1, 2 and 1 again, since the way back stops before pixel 0.
      for (int k = i; k <= std::min(i + r - 1, n - 1); ++k) AddPixel(at(k));
      if (i >= 1)
        for (int k = i; k >= std::max(i - r + 1, 1); --k) AddPixel(at(k));
      put(i, CalcPixel());
    }
  };
  if (horizontal) {
    for (int y = 0; y < h; ++y)
      line(w, [&](int x) { return image.Get(x, y); }, [&](int x, eng::Color32 c) { out.Set(x, y, c); });
  } else {
    for (int x = 0; x < w; ++x)
      line(h, [&](int y) { return image.Get(x, y); }, [&](int y, eng::Color32 c) { out.Set(x, y, c); });
  }
  return out;
}

void Blur::ResetPixel() { avgR = avgG = avgB = avgA = blurPixelCount = 0; }

void Blur::AddPixel(eng::Color32 pixel) {
  avgR += pixel.r;
  avgG += pixel.g;
  avgB += pixel.b;
  avgA += pixel.a;
  ++blurPixelCount;
}

eng::Color32 Blur::CalcPixel() const {
  // The count is at least 1 here, because the forward loop always adds the pixel itself.
  auto mean = [&](float sum) { return static_cast<uint8_t>(std::lround(sum / blurPixelCount)); };
  return {mean(avgR), mean(avgG), mean(avgB), 255};
}
