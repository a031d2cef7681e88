#pragma once
// The base of the lease pop-ups that list building types or rental orders: one row template cloned under
// one parent, a close button, and the rows of the last fill.
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"

namespace eng {
class Transform;
}
namespace eng::ui {
class Button;
}  // namespace eng::ui
class LeaseUnit;

// The rows of the two lease lists, made from one row template under one parent.
class LeaseList : public AbstractWindow {
 public:
  void Show(Callback onDone = {}) override;
  const std::vector<eng::Handle<LeaseUnit>>& Units() const { return _units; }

  // Set by the template.
  eng::Handle<eng::ui::Button> _hideButton;
  eng::Template _defaultUnit;
  eng::Handle<eng::Transform> _unitsParent;

 protected:
  // A new shown row; none without a template.
  LeaseUnit* AddUnit();
  void Keep(LeaseUnit* unit);
  void ClearUnits();

 private:
  std::vector<eng::Handle<LeaseUnit>> _units;
};
