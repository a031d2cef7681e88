#pragma once
// Scenario 20 (three steps), in the panel of an own building with a product in demand: it points at that
// product, frames the custom price dialog's price changer and has the player change the price once.
#include "tutorial/root_tutorial_unit.h"

namespace eng::ui {
class Button;
}

class CustomPriceElitePerksTutorial : public RootTutorialUnit {
 public:
  static constexpr int kLastStep = 3;

  int GetPriority() override { return IsIComplete() ? -1 : 999; }
  bool CanStart() override;
  void StartTutorialProcess(Callback OnDone, Callback OnFailed) override;
  // A killed run takes its messages off the screen.
  void OnKillProcess() override;
  int MyScenarioId() override { return 20; }
  int MyScenarioLastStep() override { return kLastStep; }

  // The button of the open building panel's first product row in demand.
  static bool DemaindPerk(eng::ui::Button*& perk);

 private:
  eng::Task MainProcess();
  eng::Task CheckIsAllOk();
};
