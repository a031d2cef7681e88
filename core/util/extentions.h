#pragma once
// Small shared formats of durations and numbers, and interface positions.
#include <cstdint>
#include <string>

#include "engine/math/vector.h"
#include "engine/text/time_span.h"

namespace eng::ui {
class Button;
class Canvas;
class RectTransform;
}  // namespace eng::ui

class Extentions {
 public:
  // Compact duration: days, hours, minutes, seconds each followed by its splitter; the days part is not
  // limited by clamp, the others are, and zero parts are left out when clearZeros is set.
  static std::string ToShortForm(eng::TimeSpan timeSpan, int clamp, const std::string& daySplitter,
                                 const std::string& hourSplitter, const std::string& minuteSplitter,
                                 const std::string& secondsSplitter, bool clearZeros);
  // Digits grouped by three with blanks; with signature a "+" precedes positive values.
  static std::string Space(int64_t value, bool signature);
  static std::string Space(int value, bool signature) { return Space(static_cast<int64_t>(value), signature); }
  static std::string Space(float value, bool signature);
  static std::string Space(const std::string& value);

  // World position of the centre of the rectangle.
  static eng::Vector3 TrueCenter(const eng::ui::RectTransform* rectTransform);
  static eng::Vector3 TrueCenter(const eng::ui::Button* button);
  // A viewport point (0..1) as a position relative to the canvas centre, in canvas units.
  static eng::Vector3 ViewportToCanvasPosition(const eng::ui::Canvas* canvas, eng::Vector3 viewportPosition);
  // A screen point in pixels, through the viewport.
  static eng::Vector3 ScreenToCanvasPosition(const eng::ui::Canvas* canvas, eng::Vector3 screenPosition);
};
