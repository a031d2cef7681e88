#pragma once
// Coloured log lines.
#include <string>

#include "engine/math/color.h"

class DebugC {
 public:
  // "<color=#RRGGBB>" + log + "</color>".
  static void Log(const std::string& log, eng::Color color);
  // Colour of a random hue seeded by the frame time in milliseconds: lines of one frame share it.
  static void Log(const std::string& log);

 protected:
  static eng::Color FrameColor();
};
