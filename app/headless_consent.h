#pragma once
// For runs without a window. With press set it presses the consent pop-up's accept button as a player
// would, through the interface's hit test; without, it says once that the consent waits and how to go on.
#include "engine/core/component.h"

class HeadlessConsent : public eng::Component {
 public:
  // Whether this run draws into no window (headless, or screenshots offscreen); set by main.
  static inline bool windowless = false;
  bool press = false;

  void Update() override;
};
