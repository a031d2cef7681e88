/*
 * Fits the width before the height, so that a preferred height that depends on the width can be
 * measured at the new width.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/ui/layout_size.h"

namespace eng::ui {

void ContentSizeFitter::Fit() {
  auto* rt = AsRect(transform());
  if (!rt) return;
  for (Axis axis : {Axis::Horizontal, Axis::Vertical})
    if (Fits(axis)) rt->SetSizeWithCurrentAnchors(axis, PreferredSize(rt, axis));
}

}  // namespace eng::ui
