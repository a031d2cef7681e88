#pragma once
// One day row of the dwellers graph: the day's total and its dwellers by role.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Text;
}

class GraphDwellerUnitHUD : public eng::Component {
 public:
  void Init(int dayNumber, int day, int newbies, int residents, int workers, int customers);

  // Set by the template.
  eng::Handle<eng::GameObject> _atcualDayMarker;
  eng::Handle<eng::ui::Text> _dayNumberValue, _dayValue, _newbiesValue, _residentsValue, _workersValue, _customersValue;
  eng::Handle<eng::ui::Text> _newBiesTextArea, _residentsTextArea, _workersTextArea, _customersTextArea;
};
