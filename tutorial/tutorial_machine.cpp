/*
 * Chooses and runs the scene's tutorials. Start launches a coroutine that waits for the network
 * start-up and then collects and sorts the units; until the list exists, Update does nothing.
 * After that Update leaves a busy unit alone, or else asks the next unit in the circle whether it
 * can start. Its starts and those made by name both go through SetTutorialInstantly, which ends
 * the current unit first.
 */
#include "tutorial/tutorial_machine.h"

#include <algorithm>

#include "core/account/network_controller.h"
#include "core/util/colors.h"
#include "core/util/debug_c.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tutorial/tutorial_unit.h"
#include "world/tutorial_switch.h"

namespace {
// Photo mode switches the scene's machine through it.
class MachineSwitch final : public TutorialSwitch {
 public:
  void SetActive(bool value) override { TutorialMachine::SetActive(value); }
};

void LogOrange(const std::string& line) { DebugC::Log(line, Colors::orange()); }
}  // namespace

void TutorialMachine::SetActive(bool value) {
  TutorialMachine* machine = Instance.get();
  if (!machine) return;
  if (!value) machine->StopCurrentTutorial();
  // The flag holds back only Update; SetTutorialInstantly still starts a unit while the machine is
  // switched off.
  machine->_active = value;
}

void TutorialMachine::StopCurrentTutorial() {
  // The handle is kept after the kill, so CurrentTutorial and the log lines still refer to this
  // unit until another one starts.
  if (TutorialUnit* current = _currentTutorial.get()) current->KillProcess();
}

TutorialUnit* TutorialMachine::GetTutorial(const std::string& tutorialName) const {
  if (!_tutorials) return nullptr;
  for (const auto& unit : *_tutorials)
    if (unit && unit->TutorialName == tutorialName) return unit.get();
  return nullptr;
}

void TutorialMachine::SetTutorialInstantly(const std::string& tutorialName, Callback OnDone, Callback OnFailed) {
  TutorialUnit* tutorial = GetTutorial(tutorialName);
  if (!tutorial) {
    eng::Log::Error("Tutorial " + tutorialName + " not founded");
    Call(OnFailed);
    return;
  }
  SetTutorialInstantly(tutorial, std::move(OnDone), std::move(OnFailed));
}

void TutorialMachine::SetTutorialInstantly(TutorialUnit* tutorial, Callback OnDone, Callback OnFailed) {
  StopCurrentTutorial();
  // The unit must not be null. It becomes current before its process begins, so a callback fired
  // during the start already logs the right name.
  _currentTutorial = tutorial;
  // PrepareStart gets copies, because the same callbacks are moved into StartTutorialProcess on
  // the next line.
  tutorial->PrepareStart(OnDone, OnFailed);
  tutorial->StartTutorialProcess(std::move(OnDone), std::move(OnFailed));
  LogOrange("Tutorial " + tutorial->TutorialName + " started, num " + std::to_string(eng::Time::time()));
}

void TutorialMachine::Awake() {
  // The switch is static because the installed pointer must outlive this machine; it holds no
  // state and reaches the enabled machine through Instance.
  static MachineSwitch machineSwitch;
  if (!TutorialSwitch::Installed()) TutorialSwitch::Install(&machineSwitch);
}

void TutorialMachine::OnEnable() { Instance = this; }

void TutorialMachine::OnDisable() {
  StopCurrentTutorial();
  // If another machine has been enabled meanwhile, Instance already points to it and must stay.
  if (Instance.get() == this) Instance = nullptr;
}

void TutorialMachine::Start() { StartCoroutine(CollectAfterStartUp()); }

eng::Task TutorialMachine::CollectAfterStartUp() {
  eng::WaitUntil startedUp([] { return NetworkController::IsAlreadyInit(); });
  co_await startedUp;
  std::vector<TutorialUnit*> units = gameObject()->GetComponentsInChildren<TutorialUnit>();
  // Priorities are read once; equal ones keep their hierarchy order.
  std::vector<std::pair<int, TutorialUnit*>> byPriority;
  for (TutorialUnit* unit : units) byPriority.emplace_back(unit->GetPriority(), unit);
  std::stable_sort(byPriority.begin(), byPriority.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  // No suspension lies between creating the list and filling it, so Update never meets a
  // half-filled one.
  _tutorials.emplace();
  for (const auto& [priority, unit] : byPriority) _tutorials->emplace_back(unit);
}

std::string TutorialMachine::CurrentName() const {
  return "Tutorial " + (_currentTutorial ? _currentTutorial->TutorialName : std::string("Lost tutor :/"));
}

void TutorialMachine::Update() {
  if (!_active || !_tutorials || !NetworkController::IsAlreadyInit()) return;
  if (TutorialUnit* current = _currentTutorial.get()) {
    _runNow = current->IsRunNow();
    if (_runNow) return;
  } else {
    _runNow = false;
  }
  if (_tutorials->empty()) return;
  // The index moves on before it is used and isn't reset after a run: three units are asked in the
  // order 1, 2, 0, 1. Priority therefore sets the order of the circle, and a higher unit isn't
  // asked again before the others have had their turn. The check for an empty list above prevents
  // a modulo by zero.
  _tutorialToCheck = (_tutorialToCheck + 1) % static_cast<int>(_tutorials->size());
  TutorialUnit* unit = (*_tutorials)[static_cast<size_t>(_tutorialToCheck)].get();
  if (!unit || !unit->CanStart()) return;
  const float startTime = eng::Time::time();
  // The callbacks are handed to the unit and may be called after the machine is gone, so they hold
  // a handle and test it instead of capturing this.
  eng::Handle<TutorialMachine> self(this);
  Callback done = [self] {
    if (self) LogOrange(self->CurrentName() + " Finished");
  };
  Callback failed = [self, startTime] {
    if (self)
      LogOrange(self->CurrentName() + " Breaked in time" + std::to_string(eng::Time::time()) + " num " +
                std::to_string(startTime));
  };
  SetTutorialInstantly(unit, std::move(done), std::move(failed));
}
