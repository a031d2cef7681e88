#pragma once
// One row of the own-building screen's capacity table: a building level and its dwellers limit.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Text;
}

class DwellersPerLevelUnit : public eng::Component {
 public:
  DwellersPerLevelUnit() { _ticks = false; }
  void Init(int level, int count);

  eng::Handle<eng::ui::Text> _level, _dwellersCount;
};
