#pragma once
// One avatar of the avatar picker: on when it is the player's avatar; turning it on remembers it for the
// picker's save, and a tap on its button turns it on.
#include <string>

#include "engine/core/component.h"

namespace eng::ui {
class Button;
class Toggle;
}  // namespace eng::ui

class AvatarToggle : public eng::Component {
 public:
  void Awake() override;

  // Set by the template.
  std::string _sprite;
  int _id = 0;
  eng::ui::Toggle* _toggle = nullptr;
  eng::ui::Button* _button = nullptr;
};
