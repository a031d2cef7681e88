/*
 * Formats durations and numbers as compact text and converts interface points between coordinate
 * spaces. The number overloads end in the string one, which does the grouping. The screen
 * conversion divides by the screen size and passes the result to the viewport conversion, which
 * centres and scales it.
 */
#include "core/util/extentions.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/text/number_format.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

std::string Extentions::ToShortForm(eng::TimeSpan timeSpan, int clamp, const std::string& daySplitter,
                                    const std::string& hourSplitter, const std::string& minuteSplitter,
                                    const std::string& secondsSplitter, bool clearZeros) {
  std::string text;
  int parts = 0;
  // Days ignore clamp but still use up one part of it: 1 day 2 h 3 min with clamp 2 gives days and
  // hours, and with clamp 0 still gives the days.
  if (timeSpan.Days() > 0 || !clearZeros) {
    text += std::to_string(timeSpan.Days()) + daySplitter;
    parts = 1;
  }
  auto part = [&](int value, const std::string& splitter) {
    // A zero part skipped by clearZeros does not count: 2 h 0 min 5 s with clamp 2 gives hours and
    // seconds. A zero duration then yields empty text.
    if (parts < clamp && (value > 0 || !clearZeros)) {
      text += std::to_string(value) + splitter;
      ++parts;
    }
  };
  part(timeSpan.Hours(), hourSplitter);
  part(timeSpan.Minutes(), minuteSplitter);
  part(timeSpan.Seconds(), secondsSplitter);
  return text;
}

std::string Extentions::Space(int64_t value, bool signature) {
  std::string text = Space(std::to_string(value));
  // Zero gets no sign, and a negative value keeps its own minus.
  return signature && value > 0 ? "+" + text : text;
}

std::string Extentions::Space(float value, bool signature) {
  // Rounding comes before the sign test, so 0.4 becomes 0 and gets no "+".
  return Space(static_cast<int64_t>(eng::Mathf::RoundToInt(value)), signature);
}

std::string Extentions::Space(const std::string& value) { return eng::NumberFormat::GroupDigits(value, " "); }

eng::Vector3 Extentions::TrueCenter(const eng::ui::RectTransform* rectTransform) {
  eng::Vector2 center = rectTransform->rect().center();
  return rectTransform->TransformPoint({center.x, center.y, 0});
}

eng::Vector3 Extentions::TrueCenter(const eng::ui::Button* button) {
  return TrueCenter(dynamic_cast<const eng::ui::RectTransform*>(button->transform()));
}

eng::Vector3 Extentions::ViewportToCanvasPosition(const eng::ui::Canvas* canvas, eng::Vector3 viewportPosition) {
  eng::Rect area = canvas->rectTransform()->rect();
  // The viewport middle (0.5, 0.5) maps to the origin; x = 0.75 on a canvas 1000 wide gives 250.
  return {(viewportPosition.x - 0.5f) * area.width, (viewportPosition.y - 0.5f) * area.height, 0};
}

eng::Vector3 Extentions::ScreenToCanvasPosition(const eng::ui::Canvas* canvas, eng::Vector3 screenPosition) {
  return ViewportToCanvasPosition(canvas, {screenPosition.x / static_cast<float>(eng::ui::Screen::width()),
                                           screenPosition.y / static_cast<float>(eng::ui::Screen::height()), 0});
}
