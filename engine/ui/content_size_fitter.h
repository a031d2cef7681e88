/*
 * Stores a fit mode for each axis and resizes the rectangle only when Fit is called; the setters
 * just mark the layout as changed. Both axes start unconstrained, so a new fitter changes nothing
 * until a mode is set.
 */
#pragma once
// Sizes its object's rectangle to the object's preferred size on the chosen axes.
#include "engine/core/component.h"
#include "engine/ui/layout_kind.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, PreferredSize };

  ContentSizeFitter() {
    _ticks = false;
    _layoutKind = layout_kind::kContentSizeFitter;
  }

  FitMode horizontalFit() const { return _horizontal; }
  void SetHorizontalFit(FitMode m) {
    _horizontal = m;
    MarkLayoutChanged();
  }
  FitMode verticalFit() const { return _vertical; }
  void SetVerticalFit(FitMode m) {
    _vertical = m;
    MarkLayoutChanged();
  }
  // Selects the mode by axis so that Fit can handle both in one loop.
  bool Fits(Axis axis) const {
    return (axis == Axis::Horizontal ? _horizontal : _vertical) == FitMode::PreferredSize;
  }

  void Fit();

 private:
  FitMode _horizontal = FitMode::Unconstrained;
  FitMode _vertical = FitMode::Unconstrained;
};

}  // namespace eng::ui
