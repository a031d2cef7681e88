#pragma once
// What the marker pass asks of the racket window it opens by name: the screens install it; with none
// installed the opened window is left as it is.
#include "engine/core/installable.h"

class AbstractWindow;

class RacketWindowAccess : public eng::Installable<RacketWindowAccess> {
 public:
  static constexpr const char* kWindowName = "MafiaMainHUD";

  // Puts the opened racket window in its gather-intel look.
  virtual void InitAsDisabled(AbstractWindow* window) = 0;

 protected:
  ~RacketWindowAccess() = default;
};
