#pragma once
// Lays the children out top to bottom.
#include "engine/ui/layout_group.h"

namespace eng::ui {

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(Axis::Vertical) {}
};

}  // namespace eng::ui
