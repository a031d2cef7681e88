#pragma once
// The scene's tutorial machine: after the start-up it sorts the units below it once by falling priority and
// then asks one unit per frame, in turn, whether it can start; it runs at most one at a time. Photo mode
// switches it off and on.
#include <optional>
#include <string>
#include <vector>

#include "core/ui/window_action.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"

class TutorialUnit;

class TutorialMachine : public eng::Component {
 public:
  // The machine while it is enabled.
  static inline eng::Handle<TutorialMachine> Instance;

  TutorialMachine() { _ticks = true; }

  // Switching off stops the current tutorial first; without an enabled machine nothing happens.
  static void SetActive(bool value);
  bool IsActive() const { return _active; }
  void StopCurrentTutorial();
  // The first unit of that name; none while the units are not collected yet.
  TutorialUnit* GetTutorial(const std::string& tutorialName) const;
  // Starts the unit now, killing the current one; an unknown name logs an error and fails.
  void SetTutorialInstantly(const std::string& tutorialName, Callback OnDone, Callback OnFailed);
  void SetTutorialInstantly(TutorialUnit* tutorial, Callback OnDone, Callback OnFailed);
  TutorialUnit* CurrentTutorial() const { return _currentTutorial.get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  eng::Task CollectAfterStartUp();
  std::string CurrentName() const;

  std::optional<std::vector<eng::Handle<TutorialUnit>>> _tutorials;  // absent until the start-up has finished
  eng::Handle<TutorialUnit> _currentTutorial;
  bool _runNow = false;
  int _tutorialToCheck = 0;
  bool _active = true;
};
