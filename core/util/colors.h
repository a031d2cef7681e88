/*
 * Gives fixed opaque colours as compile-time constants, with channels on a 0 to 1 scale.
 */
#pragma once
// Shared named colours.
#include "engine/math/color.h"

class Colors {
 public:
  static constexpr eng::Color orange() { return {1, 0.647f, 0, 1}; }
  static constexpr eng::Color pink() { return {1, 0.412f, 0.706f, 1}; }
  static constexpr eng::Color green() { return {0, 0.7647f, 0.6313f, 1}; }
};
