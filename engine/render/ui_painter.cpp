/*
 * Walks the active canvases and either draws their images and texts through the quad batch or
 * collects the screen boxes they hide completely. Paint and OpaqueParts share Walk, with _covering
 * choosing between the two. Walk finds what the pointers touch, PaintCanvas derives each canvas's
 * scroll viewports and widget tints from that, and Visit goes down the tree with the inherited
 * alpha and clip. Both need a current GL context, as even collecting may create sprite textures.
 */
#include "engine/render/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/font_atlas.h"
#include "engine/render/glyph_sheet.h"
#include "engine/render/quad_batch.h"
#include "engine/render/sprite_library.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace eng::render {
namespace {

const Rect kFullUV(0, 0, 1, 1);

Rect ScreenBox(const ui::RectTransform& rt) {
  auto c = rt.worldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector3& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// A pointer often hits a widget's inner part, such as its label, which must still count for the
// widget.
bool IsAtOrBelow(const GameObject* hit, const GameObject* widget) {
  return hit == widget || hit->transform()->IsChildOf(widget->transform());
}

}  // namespace

UiPainter::UiPainter(FontAtlas& font, QuadBatch& batch, TextureCache& textures)
    : _font(font), _batch(batch), _textures(textures) {}

void UiPainter::Paint(int width, int height) {
  _height = height;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target gathers coverage: 0.5 drawn over 0 leaves 0.5,
  // where the colour factors would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  _batch.Begin(Mat4::Ortho(static_cast<float>(width), static_cast<float>(height)));
  _batch.SetFontTexture(_font.texture().id());
  // The remembered clip and the scissor state must start out equal, because ApplyClip skips the GL
  // calls when the clip is unchanged.
  _appliedClip.reset();
  glDisable(GL_SCISSOR_TEST);
  Walk();
  _batch.Flush();
  glDisable(GL_SCISSOR_TEST);
}

std::vector<Rect> UiPainter::OpaqueParts() {
  _covers.clear();
  _covering = true;
  Walk();
  _covering = false;
  return std::move(_covers);
}

void UiPainter::Walk() {
  _pressedHits.clear();
  _hoverHit = nullptr;
  for (const ui::PointerState& p : ui::PointerInput::pointers()) {
    if (p.held) {
      if (GameObject* hit = ui::EventSystem::Raycast(p.position)) _pressedHits.push_back(hit);
    } else if (p.id == ui::PointerInput::kMouse) {
      _hoverHit = ui::EventSystem::Raycast(p.position);  // fingers leave nothing to hover
    }
  }

  std::vector<ui::Canvas*> canvases = ui::Canvas::SortedForHits();
  // Going backwards paints the canvas that comes first in the hit order last, so it ends up on
  // top.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) PaintCanvas(**it);
}

void UiPainter::PaintCanvas(ui::Canvas& canvas) {
  GameObject* root = canvas.gameObject();
  _viewports.clear();
  for (ui::ScrollRect* s : root->GetComponentsInChildren<ui::ScrollRect>())
    if (s->isActiveAndEnabled())
      if (ui::RectTransform* v = s->viewport()) _viewports.insert(v);
  _tints.clear();
  for (ui::Selectable* s : root->GetComponentsInChildren<ui::Selectable>()) {
    if (!s->isActiveAndEnabled()) continue;
    const ui::Graphic* target = s->targetGraphic();
    if (!target) target = s->gameObject()->GetComponent<ui::Image>();
    if (!target) continue;
    // A disabled widget ignores pointers. Otherwise pressed is written after hover and replaces
    // it.
    if (!s->IsInteractable()) {
      _tints[target] = kDisabledTint;
      continue;
    }
    if (_hoverHit && IsAtOrBelow(_hoverHit, s->gameObject())) _tints[target] = kHoverTint;
    for (GameObject* hit : _pressedHits)
      if (IsAtOrBelow(hit, s->gameObject())) _tints[target] = kPressedTint;
  }
  Visit(*root->transform(), 1, std::nullopt);
}

Color UiPainter::TintOf(const ui::Graphic& g) const {
  auto it = _tints.find(&g);
  return it == _tints.end() ? Color::white() : it->second;
}

void UiPainter::ApplyClip(const std::optional<Rect>& clip) {
  if (clip == _appliedClip) return;
  // Quads still in the batch belong to the previous clip and must be drawn before the scissor
  // changes.
  _batch.Flush();
  _appliedClip = clip;
  if (!clip) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  // Rounding outwards keeps partly covered edge pixels: 10.3 to 20.6 becomes 10 to 21.
  int x0 = static_cast<int>(std::floor(clip->xMin())), y0 = static_cast<int>(std::floor(clip->yMin()));
  int x1 = static_cast<int>(std::ceil(clip->xMax())), y1 = static_cast<int>(std::ceil(clip->yMax()));
  glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Alpha and clip are passed by value, so what one branch changes does not reach its siblings. An
// object's own graphics come before its children, which therefore lie over them.
void UiPainter::Visit(Transform& t, float groupAlpha, std::optional<Rect> clip) {
  GameObject* go = t.gameObject();
  if (!Alive(go) || !go->activeSelf()) return;  // parents were checked on the way down
  for (ui::CanvasGroup* g : go->GetComponents<ui::CanvasGroup>())
    if (g->isActiveAndEnabled()) groupAlpha *= g->alpha();
  if (groupAlpha <= 0) return;
  auto* rt = dynamic_cast<ui::RectTransform*>(&t);
  if (rt && _viewports.count(rt)) {
    // The clip is the viewport's upright bounding box, narrowed by that of any viewport around it;
    // it also applies to the viewport's own graphics.
    Rect box = ScreenBox(*rt);
    clip = clip ? Intersect(*clip, box) : box;
  }
  if (clip && (clip->width <= 0 || clip->height <= 0)) return;
  for (ui::Graphic* g : go->GetComponents<ui::Graphic>()) {
    if (!g->isActiveAndEnabled() || !g->rectTransform()) continue;
    Color color = g->color() * TintOf(*g);
    color.a *= groupAlpha;
    // A text with a transparent base colour may still hold runs whose colour tags bring their own
    // alpha.
    if (color.a <= 0 && !dynamic_cast<ui::Text*>(g)) continue;
    if (_covering) {
      if (auto* image = dynamic_cast<ui::Image*>(g)) Cover(*image, color, clip);
      continue;
    }
    ApplyClip(clip);
    if (auto* image = dynamic_cast<ui::Image*>(g)) DrawImage(*image, color);
    else if (auto* text = dynamic_cast<ui::Text*>(g)) DrawText(*text, color, groupAlpha);
  }
  for (Transform* child : t.children()) Visit(*child, groupAlpha, clip);
}

void UiPainter::DrawImage(const ui::Image& image, Color color) {
  auto c = image.rectTransform()->worldCorners();
  Vector3 corners[4] = {c[0], c[1], c[2], c[3]};
  Rect uv = kFullUV;
  if (image.type() == ui::Image::Type::Filled) {
    float f = image.fillAmount();
    if (f <= 0) return;
    // Corners 0 and 1 are the left edge, so the fill grows from the left. The texture range
    // shrinks alike: at 0.25 the left quarter of the picture shows unsqueezed.
    corners[2] = corners[1] + (corners[2] - corners[1]) * f;
    corners[3] = corners[0] + (corners[3] - corners[0]) * f;
    uv.width = f;
  }
  const Texture* texture = image.hasSprite() ? _textures.Sprite(image.sprite()) : nullptr;
  if (texture) {
    _batch.SetTexture(texture->id());
    _batch.Quad(corners, uv, color, QuadFill::Texture);
  } else {
    _batch.Quad(corners, uv, color, QuadFill::Flat);
  }
}

void UiPainter::Cover(const ui::Image& image, Color color, const std::optional<Rect>& clip) {
  // A box may be reported only if each pixel in it is hidden, so whatever is in doubt is left out.
  if (color.a < 1 || (image.type() == ui::Image::Type::Filled && image.fillAmount() < 1)) return;
  auto c = image.rectTransform()->worldCorners();
  // The bounding box of a turned image would include corners that the image does not cover.
  if (c[0].x != c[1].x || c[2].x != c[3].x || c[0].y != c[3].y || c[1].y != c[2].y) return;  // turned
  // A sprite name without a picture draws as a flat rectangle, so there the colour's alpha alone
  // decides.
  if (image.hasSprite() && _textures.Sprite(image.sprite()) && !OpaquePicture(image.sprite())) return;
  Rect box = ScreenBox(*image.rectTransform());
  if (clip) box = Intersect(*clip, box);
  if (box.width > 0 && box.height > 0) _covers.push_back(box);
}

bool UiPainter::OpaquePicture(const std::string& sprite) {
  if (_picturesRevision != SpriteLibrary::revision()) {
    _opaquePictures.clear();
    _picturesRevision = SpriteLibrary::revision();
  }
  // The entry starts as false, which remains the answer for a missing picture; the scan runs once
  // per name and library revision.
  auto [it, added] = _opaquePictures.try_emplace(sprite, false);
  if (added)
    if (const PixelImage* picture = SpriteLibrary::Find(sprite)) {
      const std::vector<uint8_t>& bytes = picture->bytes();
      bool opaque = !bytes.empty();
      // Pixels are four bytes with alpha last; the first one below 255 ends the scan.
      for (size_t i = 3; opaque && i < bytes.size(); i += 4) opaque = bytes[i] == 255;
      it->second = opaque;
    }
  return it->second;
}

void UiPainter::DrawText(const ui::Text& text, Color color, float groupAlpha) {
  if (!_font.loaded() || text.text().empty()) return;
  ui::RectTransform* rt = text.rectTransform();
  Rect box = ScreenBox(*rt);
  Rect local = rt->rect();
  // Pixels per canvas unit: a rectangle 200 units wide that covers 300 pixels gives 1.5, so text
  // of size 20 is set at 30 pixels.
  float scale = local.width > 0 ? box.width / local.width : rt->lossyScale().x;
  // Written this way round, the test also rejects NaN.
  if (!(scale > 0)) return;
  TextLayoutResult layout = LayoutText(_font, text.runs(), color, scale, box, text.alignment());
  for (const PlacedGlyph& g : layout.glyphs) {
    Color c = g.color;
    // A colour tag brings its own alpha; the groups above still fade it.
    if (g.ownColor) c.a *= groupAlpha;
    if (g.sprite) {
      _batch.SetTexture(_textures.Glyphs().id());
      // An untinted sprite keeps its own colours and takes only the fade.
      Color tint = g.tint ? c : Color(1, 1, 1, c.a);
      _batch.Rectangle(g.box, GlyphSheet::CellUV(g.spriteIndex), tint, QuadFill::Texture);
      continue;
    }
    Rect uv = Rect::MinMaxRect(g.u0, g.v0, g.u1, g.v1);
    _batch.Rectangle(g.box, uv, c, QuadFill::Font);
    if (g.heavier) {
      Rect shifted = g.box;
      // The second copy makes strokes thicker in proportion: a box 48 high shifts by 2 pixels, one
      // of 24 or less by 1.
      shifted.x += std::max(1.0f, g.box.height / 24);
      _batch.Rectangle(shifted, uv, c, QuadFill::Font);
    }
  }
}

}  // namespace eng::render
