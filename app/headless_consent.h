#pragma once
// For runs without a window: presses the consent pop-up's accept button as a player would, through the
// interface's hit test.
#include "engine/core/component.h"

class HeadlessConsent : public eng::Component {
 public:
  void Update() override;
};
