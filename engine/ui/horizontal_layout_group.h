#pragma once
// Lays the children out left to right.
#include "engine/ui/layout_group.h"

namespace eng::ui {

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(Axis::Horizontal) {}
};

}  // namespace eng::ui
