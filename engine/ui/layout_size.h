#pragma once
// The preferred size of a UI element on one axis: a LayoutElement's preferred size when it sets one,
// else its layout group's, else its text's, else its current size.
#include "engine/ui/rect_transform.h"

namespace eng::ui {

float PreferredSize(const RectTransform* rt, Axis axis);

}  // namespace eng::ui
