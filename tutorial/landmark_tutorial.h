#pragma once
// A saved tutorial of one step that leads the player from the bare city view to a landmark building's marker
// and explains the feature screen the marker opens in character messages; the camera stays on the landmark
// for the whole run. The mafia tutorial (scenario 16) and the bank tutorial (scenario 15) are its two forms.
#include <string>
#include <vector>

#include "core/util/permissions.h"
#include "tutorial/root_tutorial_unit.h"

class AdvanchedMarker;

class LandmarkTutorial : public RootTutorialUnit {
 public:
  static constexpr int kLastStep = 1;
  static constexpr float kCamPeriod = 0.1f;  // seconds between two moves of the camera onto the landmark

  int GetPriority() override { return IsIComplete() ? -1 : 999; }
  bool CanStart() override;
  void StartTutorialProcess(Callback OnDone, Callback OnFailed) override;
  // A killed run takes its messages off the screen.
  void OnKillProcess() override;
  int MyScenarioLastStep() override { return kLastStep; }

 protected:
  virtual PermissionType Permission() const = 0;
  virtual AdvanchedMarker* Landmark() const = 0;
  virtual float WindowCalmTime() const = 0;
  virtual bool FeatureScreenOpen() const = 0;
  // Some open window is outside the run's allowed list.
  virtual bool ForeignWindowOpen() const = 0;
  // The character dialog of the feature with the text.
  virtual eng::Task Message(std::string text) = 0;
  virtual std::string MessageBeforeScreen() const = 0;
  virtual std::vector<std::string> MessagesOnScreen() const = 0;

 private:
  eng::Task MainProcess();
  eng::Task MoveCamProcess();
  eng::Task CheckIsAllOk();
};

class MafiaTutorial : public LandmarkTutorial {
 public:
  int MyScenarioId() override { return 16; }

 protected:
  PermissionType Permission() const override { return PermissionType::MafiaRacket; }
  AdvanchedMarker* Landmark() const override;
  float WindowCalmTime() const override { return 2; }
  bool FeatureScreenOpen() const override;
  bool ForeignWindowOpen() const override;
  eng::Task Message(std::string text) override { return MafiaMessage(std::move(text)); }
  std::string MessageBeforeScreen() const override { return "tutorial_16_1_curator_value"; }
  std::vector<std::string> MessagesOnScreen() const override {
    return {"tutorial_16_2_curator_value", "tutorial_16_3_curator_value"};
  }
};

class BankTutorial : public LandmarkTutorial {
 public:
  int MyScenarioId() override { return 15; }

 protected:
  PermissionType Permission() const override { return PermissionType::BankDeposit; }
  AdvanchedMarker* Landmark() const override;
  float WindowCalmTime() const override { return 3; }
  bool FeatureScreenOpen() const override;
  bool ForeignWindowOpen() const override;
  eng::Task Message(std::string text) override { return BankMessage(std::move(text)); }
  std::string MessageBeforeScreen() const override { return "tutorial_15_1_curator_value"; }
  std::vector<std::string> MessagesOnScreen() const override { return {"tutorial_15_2_curator_value"}; }
};
