#pragma once
// The screen-space markers the main HUD shows, with their per-frame pass. Each call not overridden is a
// stand-in (HudStandIns) that logs once and does nothing.
#include <string>

#include "engine/core/installable.h"

namespace eng {
class Transform;
}
namespace eng::ui {
class Canvas;
class RectTransform;
}  // namespace eng::ui

class ScreenMarkers : public eng::Installable<ScreenMarkers> {
 public:
  virtual ~ScreenMarkers() = default;

  // The cull bounds of the screen-space markers.
  virtual void InitCull(eng::ui::Canvas* canvas, eng::ui::RectTransform* rect);
  // Spawns the unkeyed marker of that template following target, with text, and starts its fade-up death;
  // false when none was spawned.
  virtual bool SpawnFadingMarker(const std::string& marker, eng::Transform* target, const std::string& text,
                                 float speed, float life);
  // The per-frame pass that turns building markers into screen-space markers.
  virtual void RunPass();
};
