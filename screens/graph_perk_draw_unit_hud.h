#pragma once
// One bar pair of the perk graph: the perk's icon with its income and expense fills.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Image;
}

class GraphPerkDrawUnitHUD : public eng::Component {
 public:
  void Init(float inCome, float outCome, const std::string& sprite);

  // Set by the template.
  eng::Handle<eng::ui::Image> _icon, _increaseFiller, _decreaseFiller;
};
