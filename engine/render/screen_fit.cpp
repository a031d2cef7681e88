/*
 * Passes the drawable's size on to the UI screen and the cameras first, then rescales the canvases
 * that need it, and runs the layout once at the end rather than per canvas.
 */
#include "engine/render/screen_fit.h"

#include <algorithm>

#include "engine/scene3d/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_pass.h"
#include "engine/ui/screen.h"

namespace eng::render {

Vector2 ScreenFit::_reference;

float ScreenFit::ScaleFor(int width, int height) {
  if (!(_reference.x > 0 && _reference.y > 0)) return 1;
  // The smaller ratio wins, so neither side overflows: an 800 x 600 reference in 1600 x 900 gives
  // min(2, 1.5) = 1.5.
  return std::min(static_cast<float>(std::max(width, 1)) / _reference.x, static_cast<float>(std::max(height, 1)) / _reference.y);
}

bool ScreenFit::Apply(int width, int height) {
  // Compared before SetSize overwrites the old size; a resize refits canvases even at an unchanged
  // scale.
  bool resized = ui::Screen::width() != width || ui::Screen::height() != height;
  ui::Screen::SetSize(width, height);
  for (Camera* c : Camera::allCameras()) c->SetPixelSize(width, height);
  const float scale = ScaleFor(width, height);
  bool changed = false;
  for (ui::Canvas* c : ui::Canvas::SortedForHits()) {
    if (c->scaleFactor() == scale && !resized) continue;
    c->SetScaleFactor(scale);
    c->FitToScreen();
    changed = true;
  }
  if (changed) ui::LayoutPass::Run();
  return changed;
}

}  // namespace eng::render
