#pragma once
// The pop-up "RentClientCongratulation": the street owner accepted the player's rental request; it names
// the owner and the building that now stands on the point.
#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui
class BuildPoint;

class RentClientCongratulation : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "RentClientCongratulation";
  static constexpr const char* kWindowName = "RentClientCongratulation";

  void Show(Callback onDone = {}) override;
  void Init(BuildPoint* buildPoint);

  // Set by the template.
  eng::Handle<eng::ui::Button> _hide;
  eng::Handle<eng::ui::Text> _rentOwnerName, _buildName;
};
