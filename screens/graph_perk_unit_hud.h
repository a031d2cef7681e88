#pragma once
// One perk row of the perk graph: its name, its net, income and expense amounts and its icon.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

class GraphPerkUnitHUD : public eng::Component {
 public:
  void Init(bool isPositive, const std::string& name, float inCome, float outCome, const std::string& sprite);

  // Set by the template.
  eng::Handle<eng::GameObject> _incomeLabelRoot, _incomeValueRoot;
  eng::Handle<eng::ui::Text> _perkName, _perkTotalValue, _perkInComeValue, _perkOutComeValue;
  eng::Handle<eng::ui::Image> _image;
};
