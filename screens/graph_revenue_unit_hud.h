#pragma once
// One day row of the revenue graph: its name and its day, income and expense amounts.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Text;
}

class GraphRevenueUnitHUD : public eng::Component {
 public:
  void Init(int dayNumber, float day, float incom, float outcome);

  // Set by the template; each text optional.
  eng::Handle<eng::ui::Text> _income, _outcome, _dayNumberValue, _dayValue, _incomeValue, _outcomeValue;
  eng::Handle<eng::GameObject> _actualDayMarker;
};
