#pragma once
// Root of a screen-space overlay UI: the object's rectangle covers the screen, scaled by the scale
// factor, so an element's world position is its position in screen pixels, y up from the bottom-left.
// Canvases with a higher sorting order draw (and take pointer hits) on top; on a tie the one enabled
// later is on top. While any canvas is enabled, the UI runs the layout pass and pointer events each
// frame (input step) and the layout pass again at the end of the frame.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/layout_kind.h"

namespace eng::ui {

class RectTransform;

class Canvas : public Component {
 public:
  Canvas() {
    _ticks = false;
    _layoutKind = layout_kind::kCanvas;
  }

  float scaleFactor() const { return _scaleFactor; }
  // Values that are not positive are ignored.
  void SetScaleFactor(float s);
  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) {
    _sortingOrder = order;
    MarkLayoutChanged();
  }
  RectTransform* rectTransform() const;
  // A canvas at the root of its hierarchy; nested canvases draw as part of the root's tree.
  bool isRootCanvas() const;
  // Sizes the root rectangle to the screen.
  void FitToScreen();

  // Enabled root canvases, topmost first.
  static std::vector<Canvas*> SortedForHits();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class LayoutPass;

  float _scaleFactor = 1;
  int _sortingOrder = 0;
  // The layout pass that last listed this canvas as a root, and the screen size it last laid it out for.
  uint64_t _rootPass = 0;
  int _laidOutWidth = -1, _laidOutHeight = -1;
  static std::vector<Canvas*> _enabled;  // in enable order
};

}  // namespace eng::ui
