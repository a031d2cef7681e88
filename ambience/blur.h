#pragma once
// A box blur in software: passes along the rows, then the columns, repeated.
#include "engine/render/pixel_image.h"

class Blur {
 public:
  // iterations times a horizontal pass of the radius, then a vertical one over its result.
  eng::render::PixelImage FastBlur(eng::render::PixelImage image, int radius, int iterations);
  // One pass (blurSize at least 1): each output pixel is the mean of the input pixels from it to blurSize - 1
  // further on (the image's edge at most) and, from the second pixel on, of those from it back to blurSize - 1
  // before it (never the first pixel), itself counted in both; alpha 1.
  eng::render::PixelImage BlurImage(const eng::render::PixelImage& image, int blurSize, bool horizontal);

  int radius = 2;
  int iterations = 2;

 private:
  void ResetPixel();
  void AddPixel(eng::Color32 pixel);
  eng::Color32 CalcPixel() const;

  float avgR = 0, avgG = 0, avgB = 0, avgA = 0, blurPixelCount = 0;
};
