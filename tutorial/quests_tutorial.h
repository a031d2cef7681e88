#pragma once
// Scenario 18 (two steps): gives the player a first, fixed building quest, points at the HUD's quests button
// and then, under a mask, at the help button of the first quest card. Any other window completes it for good.
#include "tutorial/root_tutorial_unit.h"

class QuestsTutorial : public RootTutorialUnit {
 public:
  static constexpr int kLastStep = 2;
  static constexpr int kQuestTarget = 8;  // buildings of the given quest

  int GetPriority() override { return IsIComplete() ? -1 : 99; }
  bool CanStart() override;
  void StartTutorialProcess(Callback OnDone, Callback OnFailed) override;
  void OnKillProcess() override;
  int MyScenarioId() override { return 18; }
  int MyScenarioLastStep() override { return kLastStep; }

 private:
  eng::Task MainProcess();
  eng::Task CheckIsAllGood();
};
