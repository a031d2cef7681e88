#include "tutorial/tutorial_machine.h"

#include "world/tutorial_switch.h"

namespace {
// Photo mode switches the scene's runner through it.
class MachineSwitch final : public TutorialSwitch {
 public:
  void SetActive(bool value) override { TutorialMachine::SetActive(value); }
};
}  // namespace

eng::Handle<TutorialMachine> TutorialMachine::_instance;

void TutorialMachine::SetActive(bool value) {
  if (TutorialMachine* machine = _instance.get()) machine->SetEnabled(value);
}

void TutorialMachine::Awake() {
  static MachineSwitch machineSwitch;
  if (!TutorialSwitch::Installed()) TutorialSwitch::Install(&machineSwitch);
  _instance = this;
}
