#pragma once
// The pop-up "RentClientDeconstruction": the street owner removed the player's rented building.
#include <string>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

class RentClientDeconstruction : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "RentClientDeconstruction";
  static constexpr const char* kWindowName = "RentClientDeconstruction";

  void Show(Callback onDone = {}) override;
  void Init(const std::string& buildTypeId);

  // Set by the template.
  eng::Handle<eng::ui::Button> _hide;
  eng::Handle<eng::ui::Text> _buildName;
};
