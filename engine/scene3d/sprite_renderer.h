#pragma once
// A flat picture in the scene: a sprite by resource name (empty for none) and a tint.
#include <string>

#include "engine/math/color.h"
#include "engine/scene3d/renderer.h"

namespace eng {

class SpriteRenderer : public Renderer {
 public:
  const std::string& sprite() const { return _sprite; }
  void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
  Color color() const { return _color; }
  void SetColor(Color c) { _color = c; }

 private:
  std::string _sprite;
  Color _color = Color::white();
};

}  // namespace eng
