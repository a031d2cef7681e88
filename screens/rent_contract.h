#pragma once
// The contract window "RentContract": the building the player rents on a point, its daily price and the
// street owner, and the button that ends the contract (after a question) by demolishing the building.
#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui
class BuildPoint;

class RentContract : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "RentContract";
  static constexpr const char* kWindowName = "RentContract";
  static inline eng::Handle<RentContract> Instance;

  void Show(Callback onDone = {}) override;
  void OnEnable() override;
  void OnDisable() override;
  void Init(BuildPoint* buildPoint);

  // Set by the template.
  eng::Handle<eng::ui::Button> _hideButton, _breakContractButton;
  eng::Handle<eng::ui::Text> _rentText, _ownerName, _buildName;
  eng::Handle<eng::ui::Image> _buildImage;
};
