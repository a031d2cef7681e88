#pragma once
// One sample of the revenue curve: its label, its height and its marker.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Slider;
class Text;
}  // namespace eng::ui

class GraphRevenueDrawUnitHUD : public eng::Component {
 public:
  void Init(const std::string& day, float inhIncome, bool isMarker, bool isBigMarker);

  // Set by the template.
  eng::Handle<eng::ui::Text> _dayValue;
  eng::Handle<eng::ui::Slider> _slider;
  eng::Handle<eng::GameObject> _marker;
};
