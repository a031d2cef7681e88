#pragma once
// Glyphs of the interface font, rasterised with FreeType on first use into one alpha texture, which is
// made as tall as its glyphs need (up to a square of kAtlasSize).
// The font files come from the settings "render.font" and "render.font_bold"; without them the DejaVu
// fonts of the system are used (bold falls back to the regular face, drawn heavier).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/texture.h"

namespace eng::render {

struct GlyphInfo {
  bool valid = false;   // false: nothing to draw (space, missing glyph, atlas full)
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texels of the atlas from its top-left corner
  int width = 0, height = 0;
  int bearingX = 0, bearingY = 0;  // pen to the bitmap's left edge and top edge (up)
  float advance = 0;
};

class FontAtlas {
 public:
  static constexpr int kAtlasSize = 2048;
  static constexpr int kFirstHeight = 128;

  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  bool loaded() const { return _regular != nullptr; }
  bool hasBoldFace() const { return _bold != nullptr; }
  // pixelSize is clamped to 4..256.
  const GlyphInfo& Glyph(char32_t ch, int pixelSize, bool bold);
  float Ascender(int pixelSize, bool bold);
  float Descender(int pixelSize, bool bold);  // negative: below the baseline
  Texture& texture() { return *_texture; }
  // Starts over when the atlas is mostly used (many sizes after resizes). Call between frames.
  void BeginFrame();

  // The first existing file among the setting's value and the system's DejaVu paths; empty if none.
  static std::string FindFontFile(bool bold);

 private:
  struct Face;
  Face* FaceFor(bool bold);
  void Clear();

  void* _library = nullptr;
  std::unique_ptr<Face> _regular, _bold;
  std::unique_ptr<Texture> _texture;
  std::map<std::tuple<char32_t, int, bool>, GlyphInfo> _glyphs;
  int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
  bool _fullLogged = false;
};

}  // namespace eng::render
