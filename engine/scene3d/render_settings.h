#pragma once
// Scene-wide render settings: fog, ambient light, the shadow colour of baked lighting and the skybox.
#include "engine/math/color.h"
#include "engine/scene3d/material.h"

namespace eng {

struct RenderSettings {
  static inline bool fog = false;
  static inline Color fogColor = Color::grey();
  static inline float fogStartDistance = 0;
  static inline float fogEndDistance = 300;
  static inline Color ambientLight = Color(0.2f, 0.2f, 0.2f, 1);
  static inline Color subtractiveShadowColor = Color(0.42f, 0.48f, 0.63f, 1);
  static inline MaterialPtr skybox;

  // Back to the defaults above (tests, scene unload).
  static void Reset();
};

}  // namespace eng
