#pragma once
// The developers' action panel of a debug scene: its operations trigger windows, effects, server calls and
// stress tests by hand. Game code only calls its build trace hook, which writes a coloured line for the one
// building that an enabled panel watches and does nothing otherwise.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/task.h"
#include "engine/math/color.h"
#include "engine/scene3d/material.h"

class ActionDebug : public eng::Component {
 public:
  // The four character messages of ShowBank, picked by the game time in whole seconds modulo 4.
  static constexpr const char* kBankCases[4] = {"DepositHasExpired", "CrimeInTheCity", "MafiaDoesNotSleep", "YouGotRobbed"};
  static const char* BankCaseAt(double gameTime);

  // An enabled panel watches buildId: callers build trace text only then.
  static bool Tracing(const std::string& buildId) { return _instance && _instance->_buildIdToDebug == buildId; }
  // With a panel watching buildId: a colour of random hue seeded by the frame time (lines of one frame share
  // it), then the call below. The game's shared random sequence is left alone.
  static void DebugBuild(const std::string& message, const std::string& buildId);
  // Writes message in color when an enabled panel watches buildId.
  static void DebugBuild(const std::string& message, const std::string& buildId, eng::Color color);

  void OnEnable() override { _instance = this; }
  void OnDisable() override {
    if (_instance == this) _instance = nullptr;
  }
  void Update() override;

  // The watched and the selected building.
  void DebugCurrentBuild();
  void BuildInfo();
  void RaidInfo();
  void StreetSeq();
  void EmitEffect();
  void Repaint();
  void RaidsCreate();
  void RaidCancel();
  void GetIndividualBuildInfo();
  void ShowVictimLose();
  // The profile and the tutorials.
  void LoginInfo();
  void DebugQuests();
  void ResetTutorials();
  bool ResettingTutorials() const { return _resetTutorialsProcess.IsRunning(); }
  void SetLevelOne();
  void SetBalance();
  void SetMoney();
  void FakeBuyOutline();
  void OnExperienceChanged();
  void OnLevelChanged();
  void OnRatingChanged();
  void OnRewardsChanged();
  void OnquestComplete();
  // Server calls.
  void AttackAll();
  void RemoveAllMyBuildings();
  void GetLog();
  void Racket();
  void GetRacketList();
  // Windows.
  void ShowMainHud();
  void GoToTutorStore();
  void MafiaMainHUD();
  void ShowBank();
  void ShowReport();
  void ForceLevelWindow();
  void SetLanguage();
  // Effects and the camera.
  void DebugArk();
  void EmissionOff();
  void EmissionOn();
  void SetTemporaly();
  void UnsetTemporaly();
  void GoRoundDebug();
  void GoRoundLate();
  void DebugAllMarkers();
  // Stress tests.
  void DeserializeDefaultStress();
  void DeserializeThreadStress();
  void ManualCrash();
  // Allocates "debug.memory_stress_mb" megabytes (64 by default, at most 1024) in picture-sized blocks, writes
  // them and frees them.
  void MemoryStress();
  int CurrentCount() const { return _curCount->load(); }

  std::string _buildIdToDebug;
  bool _displayRequestQueueInfo = false;
  std::string _RequestQueueDisplay;
  std::vector<std::string> _languages;
  int _languageIndex = 0;
  std::string _racketVictim;
  std::vector<eng::MaterialPtr> _materials;
  std::vector<eng::MaterialPtr> _emissionPowerMaterials;
  int _goalCount = 100;
  bool _defTest = false;
  bool _threadTest = false;

 private:
  static inline ActionDebug* _instance = nullptr;
  static std::string SelectedBuildId();
  // The watched building's record as indented JSON; empty when none is watched or the region lacks it.
  std::string WatchedRecordText() const;
  eng::Task ResetTutorialsProcess();
  eng::Task SetBalanceProcess();
  eng::Task GoRoundLateProcess();
  void Emission(float power);

  // Shared with the stress test's worker, which may outlive the panel.
  std::shared_ptr<std::atomic<int>> _curCount = std::make_shared<std::atomic<int>>(0);
  eng::TaskHandle _resetTutorialsProcess;
  eng::TaskHandle _balanceProcess;
};
