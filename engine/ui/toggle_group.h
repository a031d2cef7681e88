#pragma once
// Keeps at most one of its toggles on.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng::ui {

class Toggle;

class ToggleGroup : public Component {
 public:
  ToggleGroup() { _ticks = false; }

  bool allowSwitchOff() const { return _allowSwitchOff; }
  void SetAllowSwitchOff(bool v) { _allowSwitchOff = v; }
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  // Turns every toggle off, with notification, even when switching off is not allowed.
  void SetAllTogglesOff();

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  // Turns every other toggle off.
  void NotifyToggleOn(Toggle* on, bool notify);
  std::vector<Toggle*> Live() const;

  bool _allowSwitchOff = false;
  std::vector<Handle<Toggle>> _toggles;
};

}  // namespace eng::ui
