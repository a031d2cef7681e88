#pragma once
// The perk graph: a row and a pair of fill bars per perk instance of its input, repeated ids merged, the
// fills scaled between the smallest and largest income and expense. Not called by the game: a template
// binds it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng
class GraphPerkDrawUnitHUD;
class GraphPerkUnitHUD;

class GraphPerksHUD : public eng::Component {
 public:
  struct PerkInfo {
    std::string PerkId;  // a perk instance id
    float Income = 0;
    float Outcome = 0;
  };

  void Init(const std::vector<PerkInfo>& perksInfo);
  // "PerkSprites/" + the name with blanks as "_" + "_P" for a produced perk or "_N" for a need.
  static std::string IconOf(const std::string& perkName, bool isPositive);

  const std::vector<eng::Handle<GraphPerkUnitHUD>>& PerkUnits() const { return _perkUnits; }
  const std::vector<eng::Handle<GraphPerkDrawUnitHUD>>& PerkDrawUnits() const { return _perkDrawUnits; }

  // Set by the template.
  eng::Template _defaultPerkUnit, _defaultPerkDrawUnit;
  eng::Handle<eng::Transform> _perkUnitsParent, _perkDrawUnitsParent;
  eng::Handle<eng::GameObject> _noPerksMarker;

 private:
  std::vector<eng::Handle<GraphPerkUnitHUD>> _perkUnits;
  std::vector<eng::Handle<GraphPerkDrawUnitHUD>> _perkDrawUnits;
};
