#pragma once
// The soft tutorial: after the scripted main tutorial it polls the game and, when a situation fits, plays one
// short script: a building without supplier (scenario 4), the money display and the journal (5), the
// building level and the profile (6). Scenario 7 is watched but never starts.
#include <array>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"

class SoftTutorialController : public eng::Component {
 public:
  static constexpr int kFirstId = 4;

  static inline eng::Handle<SoftTutorialController> Instance;

  SoftTutorialController() { _ticks = false; }
  void OnEnable() override;
  void OnDisable() override;

  // Opens the HUD buttons of the completed scenarios and starts the polling loop, unless one is held.
  void CheckTutorAndStart();
  // Stops the loop and the running script for the rest of the scene.
  void StopTutor();
  // Each starts its script and answers true when its situation fits.
  bool CheckAndStartScenario_4();
  bool CheckAndStartScenario_5();
  bool CheckAndStartScenario_6();
  bool CheckAndStartScenario_7() { return false; }

  // The situations of the triggers.
  static bool PanelOfBuildingWithoutSupplier();
  static bool MoneyHour(double normalizedTime);
  static bool LevelUpShown();

  bool IsPolling() const { return _tutorialingHeld && _tutorialing.IsRunning(); }
  bool IsPlaying() const { return _softTutorStep.IsRunning(); }

 private:
  eng::Task Tutorialing();
  // The journal, profile and heat-maps buttons of an open main HUD, once scenarios 5, 6 and 7 are completed.
  void OpenCompletedButtons();
  // One pass over the triggers; it ends early when one has started its script.
  eng::Task Pass(std::array<bool, 4>& completed);
  // Reads whether scenario id is completed; when it is not, tries its trigger.
  bool TryScenario(int id, std::array<bool, 4>& completed);
  bool _tutorialingHeld = false;
  eng::TaskHandle _tutorialing;
  eng::TaskHandle _softTutorStep;
};
