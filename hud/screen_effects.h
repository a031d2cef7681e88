#pragma once
// The screen effects the main HUD plays. Each call not overridden is a stand-in (HudStandIns) that logs once
// and does nothing.
#include <string>

#include "engine/core/installable.h"
#include "engine/math/vector.h"

class ScreenEffects : public eng::Installable<ScreenEffects> {
 public:
  virtual ~ScreenEffects() = default;

  // The shared canvas of screen effects.
  virtual void InitCanvas();
  // A world effect drawn in screen space at a world point of the interface, delay seconds late.
  virtual void PlayWorldEffect(const std::string& effect, eng::Vector3 point, float delay);
  // The shared instance of a canvas effect, played at a world point of the interface.
  virtual void PlayCanvasEffect(const std::string& effect, eng::Vector3 point);
};
