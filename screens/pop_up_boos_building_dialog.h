#pragma once
// The advert speed-up of a construction ("BoostBuildingDialog", pop-up layer). Shown, it takes the building of
// the selected point; an opener that knows the building fills it with Init. Its bar swings for decoration.
#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "game/builds_controller.h"

namespace eng::ui {
class Button;
class Slider;
}  // namespace eng::ui

class PopUpBoosBuildingDialog : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "PopUpBoosBuildingDialog";
  static constexpr const char* kWindowName = "BoostBuildingDialog";

  // The shown pop-up; none when none is shown.
  static inline eng::Handle<PopUpBoosBuildingDialog> Instance;

  // The bar's value t seconds after start: it swings between 0.618 and 0.769.
  static float BoostValue(float t);

  PopUpBoosBuildingDialog() { _ticks = true; }

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  void Init(const BuildsController::Build& build);
  void Update() override;

  // Set by the template.
  eng::Handle<eng::ui::Button> _hideButton;
  eng::Handle<eng::ui::Button> _watchAdsButton;
  eng::Handle<eng::ui::Slider> _boostSlider;
};
