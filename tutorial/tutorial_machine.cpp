#include "tutorial/tutorial_machine.h"

eng::Handle<TutorialMachine> TutorialMachine::_instance;

void TutorialMachine::SetActive(bool value) {
  if (TutorialMachine* machine = _instance.get()) machine->SetEnabled(value);
}

void TutorialMachine::Awake() { _instance = this; }
