#pragma once
// The revenue graph: a row per stored summary day in three views (all, income, expenses) and a smooth
// curve of 901 samples through the days' turnovers, today first, with a profile-reset button. Not called
// by the game: a template binds it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"

namespace eng {
class Transform;
}
namespace eng::ui {
class Button;
}
class GraphRevenueDrawUnitHUD;
class GraphRevenueUnitHUD;

class GraphRevenueHUD : public eng::Component {
 public:
  struct RevenueInfo {
    int Day = 0;  // never set
    int Income = 0;
    int Outcome = 0;  // zero or negative
  };

  static constexpr int kSamples = 900;  // the curve's last sample index

  void Init();
  // Shows the rows of one view: 0 all, 1 income, 2 expenses.
  void SetShowParams(int param);

  const std::vector<eng::Handle<GraphRevenueUnitHUD>>& AllUnits() const { return _allUnits; }
  const std::vector<eng::Handle<GraphRevenueUnitHUD>>& AllIncomeUnits() const { return _allIncomeUnits; }
  const std::vector<eng::Handle<GraphRevenueUnitHUD>>& AllOutcomeUnits() const { return _allOutcomeUnits; }
  const std::vector<eng::Handle<GraphRevenueDrawUnitHUD>>& AllDrawUnits() const { return _allDrawUnits; }

  // Set by the template.
  eng::Template _defaultUnit, _defaultIncomeUnit, _defaultOutcomeUnit, _defaultDrawUnit;
  eng::Handle<eng::Transform> _unitsParent, _incomeUnitsParent, _outcomeUnitsParent, _drawUnitsParent;
  eng::Handle<eng::ui::Button> _resetButton;

 private:
  void Clear();

  std::vector<eng::Handle<GraphRevenueUnitHUD>> _allUnits, _allIncomeUnits, _allOutcomeUnits;
  std::vector<eng::Handle<GraphRevenueDrawUnitHUD>> _allDrawUnits;
};
