#pragma once
// The street colour dialog ("ColorPickingDialog", pop-up layer): a button per palette colour, the player's
// building in the picked colour, and "Apply", which gives the player's street the picked colour (kept on the
// device only); the background closes the dialog without applying.
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"

namespace eng {
class Template;
class Transform;
}  // namespace eng
namespace eng::ui {
class Button;
class Image;
}  // namespace eng::ui
class ColorPickButton;

class PopUpColorPickingDialog : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "PopUpColorPickingDialog";
  static constexpr const char* kWindowName = "ColorPickingDialog";
  static constexpr const char* _playerPrefsColor = "PlayerTeamColor";

  // The shown dialog; none when none is shown.
  static inline eng::Handle<PopUpColorPickingDialog> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  // One button per palette colour; the stored colour is marked and its building shown. A stored colour
  // outside the palette marks none and shows no building.
  void CreateButtons();
  void ChangePalyerTeamColor(int newColorId);
  // Gives the player's street the picked colour, then rebuilds the bands and building colours and the owner
  // labels; without a pick since the dialog opened nothing changes.
  void ApplyPalyerTeamColor();

  int ColorId() const { return _colorId; }

  // Set by the template.
  eng::Handle<eng::ui::Button> _applyButton;
  eng::Handle<eng::ui::Button> _hideBg;
  const eng::Template* ColorPickButtonPrefab = nullptr;
  eng::Handle<eng::Transform> GidLayoutGroupTransform;
  eng::Handle<eng::ui::Image> _coloredBuildingImage;

  std::vector<eng::Handle<ColorPickButton>> _colorPickButtonsObjects;

 private:
  void Mark(int colorId, bool on);
  void ShowBuilding(int colorId);

  int _colorId = -1;
  bool _picked = false;
};
