#pragma once
// A sprite drawn over the element's rectangle. Filled images show the fillAmount part of it.
#include <string>

#include "engine/ui/graphic.h"

namespace eng::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };

  // Resource name of the sprite; empty for none.
  const std::string& sprite() const { return _sprite; }
  void SetSprite(std::string name) { _sprite = std::move(name); }
  bool hasSprite() const { return !_sprite.empty(); }
  Type type() const { return _type; }
  void SetType(Type t) { _type = t; }
  float fillAmount() const { return _fillAmount; }
  // Clamped to 0..1; NaN becomes 0.
  void SetFillAmount(float amount);

 private:
  std::string _sprite;
  Type _type = Type::Simple;
  float _fillAmount = 1;
};

}  // namespace eng::ui
