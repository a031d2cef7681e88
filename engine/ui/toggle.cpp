/*
 * Keeps an on/off state in step with its graphic and its group. Set does the work for code and
 * clicks alike, while the group switches the other toggles off directly.
 */
#include "engine/ui/toggle.h"

#include "engine/core/game_object.h"
#include "engine/ui/toggle_group.h"

namespace eng::ui {

void Toggle::SetGroup(ToggleGroup* group) {
  if (_group.get() == group) return;
  if (ToggleGroup* old = _group.get()) old->Unregister(this);
  _group = group;
  if (group) {
    group->Register(this);
    // A toggle that joins while on wins: those already on in the group go off, with notification.
    if (_isOn) group->NotifyToggleOn(this, true);
  }
}

void Toggle::SetGraphic(Graphic* g) {
  _graphic = g;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = _graphic.get()) g->SetEnabled(_isOn);
}

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* group = _group.get();
  // The last toggle on in a group that allows no switching off stays on.
  if (!on && _isOn && group && !group->allowSwitchOff()) {
    bool othersOn = false;
    for (Toggle* t : group->ActiveToggles()) othersOn = othersOn || t != this;
    if (!othersOn) return;
  }
  if (on == _isOn) return;
  _isOn = on;
  ShowGraphic();
  // The state is stored first and the others go off next, so their listeners run before this
  // toggle's own and already see it on.
  if (on && group) group->NotifyToggleOn(this, notify);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnDestroy() {
  // Leaves no entry for a destroyed toggle in the group's list.
  if (ToggleGroup* g = _group.get()) g->Unregister(this);
}

}  // namespace eng::ui
