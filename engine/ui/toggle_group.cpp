/*
 * Tracks toggles through handles and switches the others off when one goes on. Loops run over the
 * copy that Live returns, so a listener may register or unregister toggles meanwhile.
 */
#include "engine/ui/toggle_group.h"

#include "engine/ui/toggle.h"

namespace eng::ui {

std::vector<Toggle*> ToggleGroup::Live() const {
  std::vector<Toggle*> out;
  for (const auto& h : _toggles)
    if (Toggle* t = h.get()) out.push_back(t);
  return out;
}

void ToggleGroup::Register(Toggle* t) { _toggles.emplace_back(t); }

void ToggleGroup::Unregister(Toggle* t) {
  std::erase_if(_toggles, [t](const Handle<Toggle>& h) { return h.Raw() == t; });
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Live())
    if (t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
  for (Toggle* t : Live()) {
    if (t == on || !t->isOn()) continue;
    // Written directly, not through Set, so the rule about the last toggle on is not consulted.
    t->_isOn = false;
    t->ShowGraphic();
    if (notify) t->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::SetAllTogglesOff() {
  bool allow = _allowSwitchOff;
  // Toggle::Set would refuse to switch off the last one, so the permission is lent for the loop
  // and then restored.
  _allowSwitchOff = true;
  for (Toggle* t : Live()) t->SetIsOn(false);
  _allowSwitchOff = allow;
}

}  // namespace eng::ui
