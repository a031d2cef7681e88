#pragma once
// The splash's loading bar: each start-up event moves it a step towards that event's percentage.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Slider;
}

class LoadingSlider : public eng::Component {
 public:
  // Removes every listener of the start-up events, then adds the bar's own (enable it before anything
  // else subscribes to them).
  void OnEnable() override;
  // Moves the bar the fraction min(frame time × 15, 1) of the way from its value to value × 0.01.
  void SetBar(float value);

  eng::Handle<eng::ui::Slider> _slider;  // set by the template
};
