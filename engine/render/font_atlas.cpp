/*
 * Packs rasterised glyphs left to right on shelves in one alpha texture, each new shelf starting
 * below the tallest glyph of the last. Glyph both looks up and inserts, keyed by character,
 * clamped size and boldness. Without a usable face the metrics fall back to fixed proportions and
 * glyphs stay invalid. BeginFrame may drop every entry, so references and texel coordinates from
 * Glyph must not be kept across it.
 */
#include "engine/render/font_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace eng::render {
namespace {
constexpr int kPadding = 1;
int ClampSize(int s) { return std::clamp(s, 4, 256); }
}  // namespace

// Remembers the size last set, so a run of glyphs of one size sets it once.
struct FontAtlas::Face {
  FT_Face face = nullptr;
  int pixelSize = 0;
  void Size(int s) {
    if (s == pixelSize) return;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(s));
    pixelSize = s;
  }
  ~Face() { FT_Done_Face(face); }
};

std::string FontAtlas::FindFontFile(bool bold) {
  std::string configured = Settings::Get(bold ? "render.font_bold" : "render.font", "");
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::vector<std::string> candidates;
  if (!configured.empty()) candidates.push_back(configured);
  for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/", "/usr/share/fonts/dejavu/",
                          "/usr/local/share/fonts/"})
    candidates.push_back(std::string(dir) + file);
  // With an error code, a path that cannot be examined counts as no file instead of throwing.
  std::error_code ec;
  for (const std::string& path : candidates)
    if (std::filesystem::is_regular_file(path, ec)) return path;
  return {};
}

FontAtlas::FontAtlas() : _texture(std::make_unique<Texture>(kAtlasSize, kFirstHeight)) {
  FT_Library library = nullptr;
  // FreeType calls return 0 on success, so a nonzero result is the failure branch here and below.
  if (FT_Init_FreeType(&library)) {
    Log::Error("FreeType does not start; texts are not drawn");
    return;
  }
  _library = library;
  auto open = [&](bool bold) -> std::unique_ptr<Face> {
    std::string path = FindFontFile(bold);
    auto face = std::make_unique<Face>();
    if (path.empty() || FT_New_Face(library, path.c_str(), 0, &face->face)) {
      face->face = nullptr;
      return nullptr;
    }
    return face;
  };
  _regular = open(false);
  _bold = open(true);
  if (!_regular) Log::Error("No interface font found (set render.font to a .ttf file); texts are not drawn");
}

FontAtlas::~FontAtlas() {
  // The faces go first: closing the library frees its faces, and the members' own destructors
  // would run only after this body.
  _regular.reset();
  _bold.reset();
  if (_library) FT_Done_FreeType(static_cast<FT_Library>(_library));
}

// Bold falls back to the regular face, and the result is null when that is absent too.
FontAtlas::Face* FontAtlas::FaceFor(bool bold) { return bold && _bold ? _bold.get() : _regular.get(); }

void FontAtlas::Clear() {
  _glyphs.clear();
  _shelfX = _shelfY = _shelfHeight = 0;
  _fullLogged = false;
}

void FontAtlas::BeginFrame() {
  // Starts over once the current shelf lies below row 1536 of 2048. In mid-frame this would let
  // new glyphs overwrite ones whose coordinates were already handed out.
  if (_shelfY > kAtlasSize * 3 / 4) Clear();
}

float FontAtlas::Ascender(int pixelSize, bool bold) {
  Face* f = FaceFor(bold);
  if (!f) return static_cast<float>(pixelSize) * 0.8f;
  f->Size(ClampSize(pixelSize));
  // FreeType gives these metrics in 64ths of a pixel, so 1216 means 19 pixels.
  return static_cast<float>(f->face->size->metrics.ascender) / 64.0f;
}

float FontAtlas::Descender(int pixelSize, bool bold) {
  Face* f = FaceFor(bold);
  if (!f) return static_cast<float>(pixelSize) * -0.2f;
  f->Size(ClampSize(pixelSize));
  return static_cast<float>(f->face->size->metrics.descender) / 64.0f;
}

const GlyphInfo& FontAtlas::Glyph(char32_t ch, int pixelSize, bool bold) {
  pixelSize = ClampSize(pixelSize);
  auto key = std::make_tuple(ch, pixelSize, bold);
  if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
  // Inserted before rasterising, so a glyph that fails to load is cached as invalid and not tried
  // again.
  GlyphInfo& info = _glyphs[key];
  Face* f = FaceFor(bold);
  if (!f) return info;
  f->Size(pixelSize);
  FT_UInt index = FT_Get_Char_Index(f->face, ch);
  if (index == 0) index = FT_Get_Char_Index(f->face, U'?');
  if (FT_Load_Glyph(f->face, index, FT_LOAD_RENDER)) return info;
  FT_GlyphSlot slot = f->face->glyph;
  info.advance = static_cast<float>(slot->advance.x) / 64.0f;
  info.bearingX = slot->bitmap_left;
  info.bearingY = slot->bitmap_top;
  const FT_Bitmap& bmp = slot->bitmap;
  int w = static_cast<int>(bmp.width), h = static_cast<int>(bmp.rows);
  // A space ends here: it has an advance but no bitmap, so valid stays false.
  if (w == 0 || h == 0) return info;
  // At x 2040 a glyph 10 wide would need 2051 texels, so it moves to the next shelf.
  if (_shelfX + w + kPadding > kAtlasSize) {
    _shelfX = 0;
    _shelfY += _shelfHeight + kPadding;
    _shelfHeight = 0;
  }
  if (_shelfY + h + kPadding > kAtlasSize) {
    if (!_fullLogged) Log::Warning("Glyph atlas is full for this frame; some characters are not drawn");
    _fullLogged = true;
    // Forgetting the entry lets the character be tried again after a Clear. It also ends the life
    // of info, so a shared empty glyph is returned.
    _glyphs.erase(key);
    static const GlyphInfo none;
    return none;
  }
  // Doubling keeps the height a power of two; the padding row under the glyph stays inside.
  int height = _texture->height();
  while (_shelfY + h + kPadding > height) height *= 2;
  _texture->GrowAlpha(height);
  _texture->UpdateAlpha(_shelfX, _shelfY, w, h, bmp.buffer, bmp.pitch);
  info.valid = true;
  info.width = w;
  info.height = h;
  // Kept in texels rather than 0..1, so they stay right when the texture grows taller.
  info.u0 = static_cast<float>(_shelfX);
  info.v0 = static_cast<float>(_shelfY);
  info.u1 = static_cast<float>(_shelfX + w);
  info.v1 = static_cast<float>(_shelfY + h);
  _shelfX += w + kPadding;
  _shelfHeight = std::max(_shelfHeight, h);
  return info;
}

}  // namespace eng::render
