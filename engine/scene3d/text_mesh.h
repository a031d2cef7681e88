#pragma once
// Text drawn in the 3D scene: a string, a font, font size, character size, colour, and whether its line is
// centred on the object or starts at it.
#include <string>

#include "engine/core/component_registry.h"
#include "engine/math/color.h"
#include "engine/scene3d/font.h"
#include "engine/scene3d/renderer.h"

namespace eng {

class TextMesh : public Renderer {
 public:
  TextMesh() { JoinRegistry(Enabled()); }
  // The enabled text meshes on active objects.
  static ComponentRegistry& Enabled() {
    static ComponentRegistry registry;
    return registry;
  }
  const std::string& text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  const FontPtr& font() const { return _font; }
  void SetFont(FontPtr font) { _font = std::move(font); }
  int fontSize() const { return _fontSize; }
  void SetFontSize(int size) { _fontSize = size; }
  float characterSize() const { return _characterSize; }
  void SetCharacterSize(float size) { _characterSize = size; }
  Color color() const { return _color; }
  void SetColor(Color c) { _color = c; }
  // The line starts at the object's origin and runs along its x axis (centred otherwise).
  bool leftAligned() const { return _leftAligned; }
  void SetLeftAligned(bool left) { _leftAligned = left; }

 private:
  std::string _text;
  FontPtr _font;
  int _fontSize = 0;
  float _characterSize = 1;
  Color _color = Color::white();
  bool _leftAligned = false;
};

}  // namespace eng
