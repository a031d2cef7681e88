#pragma once
// The dwellers graph: today's dwellers by role with stacked fills and a row per stored summary day. Not
// called by the game: a template binds it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"

namespace eng {
class Transform;
}
namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui
class GraphDwellerUnitHUD;

struct DwellersInfo {
  int Newbies = 0;
  int Residents = 0;
  int Workers = 0;
  int Customers = 0;
  int Total() const { return Newbies + Residents + Workers + Customers; }
};

class GraphDwellerHUD : public eng::Component {
 public:
  void Init();

  const std::vector<eng::Handle<GraphDwellerUnitHUD>>& DwellerUnits() const { return _dwellerUnits; }

  // Set by the template.
  eng::Handle<eng::ui::Text> _todayValue, _newbiesValue, _residentsValue, _workersValue, _customersValue;
  eng::Handle<eng::ui::Image> _newbiesFiller, _residentsFiller, _workersFiller, _customersFiller;
  eng::Template _defaultDwellerUnit;
  eng::Handle<eng::Transform> _dwellerUnitsParent;

 private:
  std::vector<eng::Handle<GraphDwellerUnitHUD>> _dwellerUnits;
};
