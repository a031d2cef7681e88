/*
 * Paints a sheet of square cells from signed-distance shapes and maps a cell index to its place in
 * the texture. Image gives each cell its own Painter and hands that to a drawing function, which
 * stacks Fill calls. A Fill turns distance into coverage and blends it over what is already there,
 * so the order of the fills decides what ends up on top. CellUV relies on the same row-by-row
 * numbering as Image, so the two must change together.
 */
#include "engine/render/glyph_sheet.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace eng::render {
namespace {

// Shapes as signed distances in cell units (0..1, y down); negative inside.
using Shape = std::function<float(float x, float y)>;

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
// Exact inside and beside the box, but too small diagonally off a corner, so subtracting a
// constant grows the box with square corners, not rounded ones.
float Box(float x, float y, float cx, float cy, float hw, float hh) {
  float dx = std::fabs(x - cx) - hw, dy = std::fabs(y - cy) - hh;
  return std::max(dx, dy);
}
float Triangle(float x, float y, float x0, float y0, float x1, float y1, float x2, float y2) {
  auto edge = [&](float ax, float ay, float bx, float by) {
    float ex = bx - ax, ey = by - ay, len = std::hypot(ex, ey);
    // The cross product over the edge length is the distance to the edge's line, with a sign for
    // the side; coinciding corners would divide by zero.
    return ((x - ax) * ey - (y - ay) * ex) / len;
  };
  float d0 = edge(x0, y0, x1, y1), d1 = edge(x1, y1, x2, y2), d2 = edge(x2, y2, x0, y0);
  // Winding-independent: inside when all signs agree.
  float inner = std::max({d0, d1, d2}), outer = std::max({-d0, -d1, -d2});
  return std::min(inner, outer);
}

class Painter {
 public:
  Painter(PixelImage& image, int cellX, int cellY) : _image(image), _x0(cellX), _y0(cellY) {}
  void Fill(const Shape& shape, Color color) {
    const float px = 1.0f / GlyphSheet::kCell;
    for (int y = 0; y < GlyphSheet::kCell; ++y)
      for (int x = 0; x < GlyphSheet::kCell; ++x) {
        float d = shape((static_cast<float>(x) + 0.5f) * px, (static_cast<float>(y) + 0.5f) * px);
        // The edge is a ramp one pixel wide: a pixel centre on the outline gets 0.5, a quarter
        // pixel inside gives 0.75, and half a pixel outside gives 0.
        float coverage = std::clamp(0.5f - d / px, 0.0f, 1.0f);
        if (coverage <= 0) continue;
        Blend(_x0 + x, _y0 + y, color, coverage * color.a);
      }
  }

 private:
  // Source-over blending with colours not premultiplied by alpha, hence the division by outA. Over
  // a fully transparent pixel the source colour comes through unchanged.
  void Blend(int x, int y, Color c, float a) {
    Color dst = _image.Get(x, y);
    float outA = a + dst.a * (1 - a);
    auto mix = [&](float s, float d) { return outA > 0 ? (s * a + d * dst.a * (1 - a)) / outA : 0; };
    _image.Set(x, y, Color(mix(c.r, dst.r), mix(c.g, dst.g), mix(c.b, dst.b), outA));
  }
  PixelImage& _image;
  int _x0, _y0;
};

void Coin(Painter& p) {
  p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.46f); }, Color(0.72f, 0.5f, 0.08f));
  p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.38f); }, Color(1.0f, 0.8f, 0.2f));
  // The letter T of the tarv.
  p.Fill([](float x, float y) { return std::min(Box(x, y, 0.5f, 0.33f, 0.2f, 0.06f), Box(x, y, 0.5f, 0.55f, 0.065f, 0.22f)); },
         Color(0.72f, 0.5f, 0.08f));
}

void Dweller(Painter& p) {
  Color c(0.25f, 0.55f, 0.95f);
  p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.3f, 0.17f); }, c);
  // The max intersects the circle with the half-plane above y = 0.92, which gives the shoulders a
  // flat base; they start at 0.95 - 0.4 = 0.55, just below the head's end at 0.47.
  p.Fill([](float x, float y) { return std::max(Circle(x, y, 0.5f, 0.95f, 0.4f), y - 0.92f); }, c);
}

void Advert(Painter& p) {
  p.Fill([](float x, float y) { return Box(x, y, 0.5f, 0.5f, 0.44f, 0.34f) - 0.04f; }, Color(0.85f, 0.2f, 0.25f));
  p.Fill([](float x, float y) { return Triangle(x, y, 0.4f, 0.32f, 0.4f, 0.68f, 0.68f, 0.5f); }, Color::white());
}

void Clock(Painter& p) {
  p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.44f); }, Color(0.85f, 0.86f, 0.9f));
  p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.35f); }, Color(0.2f, 0.22f, 0.28f));
  // The hands at three o'clock.
  p.Fill([](float x, float y) { return std::min(Box(x, y, 0.5f, 0.35f, 0.04f, 0.16f), Box(x, y, 0.62f, 0.5f, 0.13f, 0.04f)); },
         Color(0.85f, 0.86f, 0.9f));
}

void Badge(Painter& p, int index) {
  // Steps of the golden ratio's fraction keep the hues of successive indices far apart: 0, 0.618,
  // 0.236 for 0, 1, 2.
  float hue = std::fmod(static_cast<float>(index) * 0.618034f, 1.0f);
  Color c = Color::HSVToRGB(hue, 0.65f, 0.9f);
  // Four shapes and five dot counts share no factor, so the pair repeats only after 20 indices.
  switch (index % 4) {
    case 0: p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.42f); }, c); break;
    case 1: p.Fill([](float x, float y) { return Box(x, y, 0.5f, 0.5f, 0.36f, 0.36f) - 0.05f; }, c); break;
    case 2: p.Fill([](float x, float y) { return (std::fabs(x - 0.5f) + std::fabs(y - 0.5f)) * 0.7071f - 0.32f; }, c); break;
    default: p.Fill([](float x, float y) { return Triangle(x, y, 0.5f, 0.08f, 0.08f, 0.88f, 0.92f, 0.88f); }, c); break;
  }
  // A white dot pattern that tells neighbouring indices apart.
  int dots = index % 5 + 1;
  for (int i = 0; i < dots; ++i) {
    // Centres the row on the cell: three dots land at 0.36, 0.5 and 0.64.
    float cx = 0.5f + (static_cast<float>(i) - static_cast<float>(dots - 1) / 2) * 0.14f;
    p.Fill([cx](float x, float y) { return Circle(x, y, cx, 0.55f, 0.05f); }, Color::white());
  }
}

}  // namespace

PixelImage GlyphSheet::Image() {
  PixelImage image(GlyphSheet::kCell * GlyphSheet::kColumns, GlyphSheet::kCell * GlyphSheet::kRows);
  for (int i = 0; i < GlyphSheet::capacity(); ++i) {
    Painter p(image, (i % GlyphSheet::kColumns) * GlyphSheet::kCell, (i / GlyphSheet::kColumns) * GlyphSheet::kCell);
    if (i == GlyphSheet::kCurrency || i == GlyphSheet::kAmountCurrency || i == GlyphSheet::kRewardCurrency) Coin(p);
    else if (i == GlyphSheet::kDweller) Dweller(p);
    else if (i == GlyphSheet::kAdvert) Advert(p);
    else if (i == GlyphSheet::kClock) Clock(p);
    else Badge(p, i);
  }
  return image;
}

Rect GlyphSheet::CellUV(int index) {
  // The second modulo brings negative indices into range, as % keeps the sign: -1 becomes 127, the
  // last cell, at column 15 and row 7.
  index = ((index % capacity()) + capacity()) % capacity();
  const float w = 1.0f / kColumns, h = 1.0f / kRows;
  return Rect(static_cast<float>(index % kColumns) * w, static_cast<float>(index / kColumns) * h, w, h);
}

}  // namespace eng::render
