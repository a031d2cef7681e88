#include "engine/render/screen_fit.h"

#include <algorithm>

#include "engine/scene3d/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_pass.h"
#include "engine/ui/screen.h"

namespace eng::render {

float ScreenFit::ScaleFor(int width, int height) {
  return std::min(static_cast<float>(std::max(width, 1)) / kReferenceWidth, static_cast<float>(std::max(height, 1)) / kReferenceHeight);
}

bool ScreenFit::Apply(int width, int height) {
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
