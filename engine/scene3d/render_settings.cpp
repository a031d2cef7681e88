/*
 * Puts the shared static settings back to their declared starting values and lets go of the
 * skybox.
 */
#include "engine/scene3d/render_settings.h"

namespace eng {

void RenderSettings::Reset() {
  fog = false;
  fogColor = Color::grey();
  fogStartDistance = 0;
  fogEndDistance = 300;
  ambientLight = Color(0.2f, 0.2f, 0.2f, 1);
  subtractiveShadowColor = Color(0.42f, 0.48f, 0.63f, 1);
  skybox = nullptr;
}

}  // namespace eng
