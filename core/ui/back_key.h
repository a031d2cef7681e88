#pragma once
// The phone's back button on a keyboard: Escape closes the window on top the way its own close control
// does. A question dialog takes its "No" (or a tap beside it); a window takes its swipe panel's dismiss.
// A window without either stays, with a log line.
#include "engine/core/component.h"

class BackKey : public eng::Component {
 public:
  // Closes the top window; false when nothing was open or the top one has no close control.
  static bool CloseTopWindow();

  void Update() override;
};
