#pragma once
// One period row of the expanded journal (today, a week, two and three weeks, the month): the income and
// expense diagrams summed over its days, its period name and its net total.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Text;
}
class DiagramUnit;

class DiagramMainUnit : public eng::Component {
 public:
  void Init(int dayNumber);

  // Set by the template.
  eng::Handle<DiagramUnit> _incomeDiagramUnit, _outcomeDiagramUnit;
  eng::Handle<eng::ui::Text> _dayNumberTextArea, _totalIncomeTextArea;  // both optional
};
