#pragma once
// The graphics settings ("SettingsUI", pop-up layer): a tier slider that settles on whole tiers and is
// applied by the apply button, and the shadow and post-processing switches, applied as soon as they are
// switched. Closing without apply keeps the tier.
#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Button;
class Slider;
class Toggle;
}  // namespace eng::ui

class PopUpSettingsUI : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "PopUpSettingsUI";
  static constexpr const char* kWindowName = "SettingsUI";

  // The shown settings; none when none is shown.
  static inline eng::Handle<PopUpSettingsUI> Instance;

  PopUpSettingsUI() { _ticks = true; }
  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  // Moves the slider a frame's share towards its nearest whole tier, the faster the closer it is.
  void Update() override;
  void SetShadows(bool value);
  void SetPostProcessing(bool value);
  // Applies the tier nearest to value (halves to the even one) and puts the slider on it.
  void ChangeGraph(float value);

  // Set by the template.
  eng::Handle<eng::ui::Button> _hideButton;
  eng::Handle<eng::ui::Slider> _graphSlider;
  eng::Handle<eng::ui::Button> _refreshButton;
  eng::Handle<eng::ui::Toggle> _shadowsToggle;
  eng::Handle<eng::ui::Toggle> _postProcessToggle;
};
