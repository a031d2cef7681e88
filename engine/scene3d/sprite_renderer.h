#pragma once
// A flat picture in the scene: a sprite by resource name (empty for none, a flat rectangle when it has no
// picture), a tint and a size in world units, centred on its object in the object's x-y plane.
#include <string>

#include "engine/core/component_registry.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene3d/renderer.h"

namespace eng {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() { JoinRegistry(Enabled()); }
  // The enabled sprite renderers on active objects.
  static ComponentRegistry& Enabled() {
    static ComponentRegistry registry;
    return registry;
  }
  const std::string& sprite() const { return _sprite; }
  void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
  Color color() const { return _color; }
  void SetColor(Color c) { _color = c; }
  Vector2 size() const { return _size; }
  void SetSize(Vector2 size) { _size = size; }

 private:
  std::string _sprite;
  Color _color = Color::white();
  Vector2 _size{1, 1};
};

}  // namespace eng
