#pragma once
// An on/off switch. A click while interactable flips it. Setting isOn from code raises onValueChanged
// when the value changes, unless SetIsOnWithoutNotify is used. In a toggle group, turning one on turns
// the others off; a group that does not allow switching off keeps its last toggle on.
#include "engine/core/handle.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng::ui {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
 public:
  UiEvent<bool> onValueChanged;

  bool isOn() const { return _isOn; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* group() const { return _group.get(); }
  void SetGroup(ToggleGroup* group);
  // The graphic shown while on (the check mark).
  Graphic* graphic() const { return _graphic.get(); }
  void SetGraphic(Graphic* g);

  void OnPointerClick(const PointerEvent& e) override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool _isOn = false;
  Handle<ToggleGroup> _group;
  Handle<Graphic> _graphic;
};

}  // namespace eng::ui
