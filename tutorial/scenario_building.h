#pragma once
// Scenario 2 (one step): the player builds one building of each of two fixed types. Ghosts of the missing
// types stand on free protected points of his street, the hand points at the build button, the building store
// offers only the missing types, and turning its carousel to a type moves the placement next to that type's
// ghost.
#include <map>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "tutorial/root_tutorial_unit.h"

namespace eng {
class GameObject;
struct Template;
}  // namespace eng

class AbstractWindow;

class ScenarioBuilding : public RootTutorialUnit {
 public:
  static constexpr int kLastStep = 1;

  int GetPriority() override { return IsIComplete() ? -1 : 99999; }
  bool CanStart() override { return !IsIComplete() && IsScenarioComplete(1); }
  void StartTutorialProcess(Callback OnDone, Callback OnFailed) override;
  void OnKillProcess() override;
  int MyScenarioId() override { return 2; }
  int MyScenarioLastStep() override { return kLastStep; }

  void OnShopOpened(AbstractWindow* window);
  void ClearPrebuilds();
  // Ghosts anew, one per missing type, on the first suitable points of the player's street.
  void UpdatePrebuilds();
  const std::map<std::string, eng::Handle<eng::GameObject>>& SpawnedPrebuilds() const { return _spawnedPrebuilds; }

  const std::vector<std::string> _buildsToBuild{"b9016364-86ba-4124-9ef8-eea0eb3239ee",
                                                "622eb3dd-c69f-4158-9749-b6e6bd2801ad"};
  // Set by the scene: the template path of the ghost of _buildsToBuild[i].
  std::vector<std::string> _prebuilds;
  std::vector<std::string> _needToDisplayInShop;

 private:
  eng::Task CheckProcess();
  eng::Task BuildButtonHand();
  eng::Task CameraFollower();
  const eng::Template* PrebuildOf(const std::string& typeId) const;

  std::map<std::string, eng::Handle<eng::GameObject>> _spawnedPrebuilds;
};
