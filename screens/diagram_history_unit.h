#pragma once
// One legend row of a diagram: the category's name, its amount and a colour swatch.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

class DiagramHistoryUnit : public eng::Component {
 public:
  // The sprite is carried for the template; the swatch keeps its own.
  void Init(const std::string& label, const std::string& value, eng::Color imageColor, const std::string& imageSprite);

  // Set by the template.
  std::string _startAddForValue, _endAddForValue;
  eng::Handle<eng::ui::Text> _labelTextArea, _valueTextArea;
  eng::Handle<eng::ui::Image> _image;  // optional
};
