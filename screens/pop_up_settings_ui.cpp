/*
 * Connects the graphics widgets to GraphController. Show loads the current values into them; from
 * then on the two switches write back directly, while the slider's value goes out only through
 * ChangeGraph. Code sets the widgets through the WithoutNotify setters, so its own changes are not
 * taken for the player's input.
 */
#include "screens/pop_up_settings_ui.h"

#include <cmath>

#include "ambience/graph_controller.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace {
// The nearest whole number, halves to the even one.
float NearestTier(float value) { return std::nearbyint(value); }
}  // namespace

void PopUpSettingsUI::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  if (_hideButton) {
    _hideButton->onClick.RemoveAllListeners();
    _hideButton->onClick.AddListener([this] { Hide(); });
  }
  if (_graphSlider) _graphSlider->SetValueWithoutNotify(static_cast<float>(GraphController::GetGraphicsTier()));
  if (_shadowsToggle) {
    _shadowsToggle->onValueChanged.RemoveAllListeners();
    _shadowsToggle->SetIsOnWithoutNotify(GraphController::GetShadows());
    _shadowsToggle->onValueChanged.AddListener([this](bool value) { SetShadows(value); });
  }
  if (_postProcessToggle) {
    _postProcessToggle->onValueChanged.RemoveAllListeners();
    _postProcessToggle->SetIsOnWithoutNotify(GraphController::GetPostProcessing());
    _postProcessToggle->onValueChanged.AddListener([this](bool value) { SetPostProcessing(value); });
  }
  if (_refreshButton) {
    _refreshButton->onClick.RemoveAllListeners();
    _refreshButton->onClick.AddListener([this] {
      // The slider may still be between two tiers at the tap; ChangeGraph does the rounding.
      if (_graphSlider) ChangeGraph(_graphSlider->value());
      Hide();
    });
  }
}

void PopUpSettingsUI::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}

void PopUpSettingsUI::Update() {
  if (!_graphSlider) return;
  const float v = _graphSlider->value();
  const float r = NearestTier(v);
  // The closer the whole tier, the stronger the pull. At v = 1.4 the tier is 1 and the closeness
  // 0.6; times 3 and a frame of 0.02 s that is 0.036, which moves the slider to 1.3856. The
  // distance is at most 0.5, so the pull does not die out between two tiers.
  _graphSlider->SetValueWithoutNotify(eng::Mathf::Lerp(v, r, eng::Mathf::Clamp01(1 - std::fabs(r - v)) * 3 * eng::Time::deltaTime()));
}

void PopUpSettingsUI::SetShadows(bool value) { GraphController::SetShadows(value); }

void PopUpSettingsUI::SetPostProcessing(bool value) { GraphController::SetPostProcessing(value); }

void PopUpSettingsUI::ChangeGraph(float value) {
  // In the default rounding mode 1.5 and 2.5 both become tier 2.
  const float tier = NearestTier(value);
  GraphController::SetGraphicsTier(static_cast<int>(tier));
  if (_graphSlider) _graphSlider->SetValueWithoutNotify(tier);
}
