#pragma once
// Arranges the active children of its object in a row or a column, in sibling order: padding, spacing
// and an alignment of the whole block; with childControlWidth/Height the children are sized to their
// preferred size on that axis, otherwise they keep their size. Children are anchored to the top-left.
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/layout_kind.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_anchor.h"

namespace eng::ui {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  Padding padding() const { return _padding; }
  void SetPadding(Padding p) { Set(_padding, p); }
  float spacing() const { return _spacing; }
  void SetSpacing(float s) { Set(_spacing, s); }
  TextAnchor childAlignment() const { return _childAlignment; }
  void SetChildAlignment(TextAnchor a) { Set(_childAlignment, a); }
  bool childControlWidth() const { return _controlWidth; }
  void SetChildControlWidth(bool v) { Set(_controlWidth, v); }
  bool childControlHeight() const { return _controlHeight; }
  void SetChildControlHeight(bool v) { Set(_controlHeight, v); }
  Axis axis() const { return _axis; }

  // The children this group lays out: active, with a rectangle, not ignoring layout.
  std::vector<RectTransform*> LayoutChildren() const;
  float PreferredSize(Axis axis) const;
  // Places and sizes the children in the object's current rectangle.
  void Arrange();

 protected:
  explicit LayoutGroup(Axis axis) : _axis(axis) {
    _ticks = false;
    _layoutKind = layout_kind::kLayoutGroup;
  }

 private:
  template <class V>
  void Set(V& field, V value) {
    field = value;
    MarkLayoutChanged();
  }
  float ChildSize(RectTransform* child, Axis axis) const;

  Axis _axis;
  Padding _padding;
  float _spacing = 0;
  TextAnchor _childAlignment = TextAnchor::UpperLeft;
  bool _controlWidth = false;
  bool _controlHeight = false;
};

}  // namespace eng::ui
