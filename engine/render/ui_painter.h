#pragma once
// Draws every enabled root canvas, lowest sorting order first, each in hierarchy order (parents before
// children, siblings in order): images with their sprite or colour and fill amount, rich texts with
// inline sprite glyphs, canvas-group alpha, the state tint of widgets (under the mouse, pressed, not
// interactable), and
// scroll views clipped to their viewport.
#include <cstdint>
#include <optional>
#include <string>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace eng::ui {
class Canvas;
class Graphic;
class Image;
class Text;
}  // namespace eng::ui

namespace eng::render {

class FontAtlas;
class QuadBatch;
class TextureCache;

class UiPainter {
 public:
  // Tints of a widget's target graphic.
  static constexpr Color kHoverTint{0.9f, 0.9f, 0.9f, 1};
  static constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
  static constexpr Color kDisabledTint{0.62f, 0.62f, 0.62f, 0.5f};

  UiPainter(FontAtlas& font, QuadBatch& batch, TextureCache& textures);
  // Draws into the bound framebuffer of this size (pixels); the blend state is set here.
  void Paint(int width, int height);
  // The screen rectangles (pixels) that Paint would now cover opaquely: upright images in a solid colour or
  // a picture without see-through pixels, as the clips cut them.
  std::vector<Rect> OpaqueParts();

 private:
  // Visits every canvas as Paint draws them; with _covering, only collects the opaque parts.
  void Walk();
  void PaintCanvas(ui::Canvas& canvas);
  void Cover(const ui::Image& image, Color color, const std::optional<Rect>& clip);
  bool OpaquePicture(const std::string& sprite);
  void Visit(Transform& t, float groupAlpha, std::optional<Rect> clip);
  void DrawImage(const ui::Image& image, Color color);
  void DrawText(const ui::Text& text, Color color, float groupAlpha);
  void ApplyClip(const std::optional<Rect>& clip);
  Color TintOf(const ui::Graphic& g) const;

  FontAtlas& _font;
  QuadBatch& _batch;
  TextureCache& _textures;
  int _height = 0;
  std::optional<Rect> _appliedClip;
  std::set<const Transform*> _viewports;
  std::unordered_map<const ui::Graphic*, Color> _tints;
  std::vector<GameObject*> _pressedHits;
  GameObject* _hoverHit = nullptr;
  bool _covering = false;
  std::vector<Rect> _covers;
  std::unordered_map<std::string, bool> _opaquePictures;  // for the sprite library's revision
  uint64_t _picturesRevision = 0;
};

}  // namespace eng::render
