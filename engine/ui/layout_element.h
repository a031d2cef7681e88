#pragma once
// Overrides the preferred size a layout group or size fitter uses for this element (negative: unset),
// or takes the element out of its parent's layout.
#include "engine/core/component.h"
#include "engine/ui/layout_kind.h"

namespace eng::ui {

class LayoutElement : public Component {
 public:
  LayoutElement() {
    _ticks = false;
    _layoutKind = layout_kind::kLayoutElement;
  }

  float preferredWidth() const { return _preferredWidth; }
  void SetPreferredWidth(float w) {
    _preferredWidth = w;
    MarkLayoutChanged();
  }
  float preferredHeight() const { return _preferredHeight; }
  void SetPreferredHeight(float h) {
    _preferredHeight = h;
    MarkLayoutChanged();
  }
  bool ignoreLayout() const { return _ignoreLayout; }
  void SetIgnoreLayout(bool v) {
    _ignoreLayout = v;
    MarkLayoutChanged();
  }

 private:
  float _preferredWidth = -1;
  float _preferredHeight = -1;
  bool _ignoreLayout = false;
};

}  // namespace eng::ui
