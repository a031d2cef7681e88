#pragma once
// The victim's raid window "RaidVictimMain" on the main layer: the attackers of one of the player's buildings
// with their coins, at least three places, and the two repels: the last orders once the server's wait is
// over, or all of them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/task.h"
#include "engine/core/transform.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui
class RaidAttackerUnit;

class RaidVictimMainHUD : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "RaidVictimMainHUD";
  static constexpr const char* kWindowName = "RaidVictimMain";
  static constexpr const char* _lawAndOrderPerkId = "0b6a9131-0252-4375-a455-c0e35136d618";
  static inline eng::Handle<RaidVictimMainHUD> Instance;

  RaidVictimMainHUD() { _ticks = true; }

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  void Update() override;

  void Init(const std::string& buildId);
  // Breaks coins over all rows, row i after commonTime / rows * i; onDone after commonTime + lateTime.
  // Ignored while one runs.
  void KillLastCoins(float commonTime, float lateTime, bool killAll, std::function<void()> onDone);
  eng::ui::Button* GetRepulseButton() const { return _clearLastRaids.get(); }
  const std::vector<eng::Handle<RaidAttackerUnit>>& Rows() const { return _spawnedUnits; }
  size_t EmptyPlaces() const { return _spawnedDummys.size(); }

  // Set by the template.
  eng::Handle<eng::ui::Button> _hider, _hideButton, _clearLastRaids, _clearAllRaids, _goToStoreButton;
  eng::Handle<eng::GameObject> _attacksContent, _attacksText, _noAttacksText;
  eng::Handle<eng::ui::Text> _clearLastRaidsText, _clearAllRaidsText;
  eng::Template UnitToClone, _possibleUnitToClone;
  eng::Handle<eng::Transform> _unitsParent;

 private:
  void Repel(bool all);
  eng::Task KillLastCoinsProcess(float commonTime, float lateTime, bool killAll, std::function<void()> onDone);

  std::vector<eng::Handle<RaidAttackerUnit>> _spawnedUnits;
  std::vector<eng::Handle<eng::GameObject>> _spawnedDummys;
  std::string _buildId;
  int64_t _canCancelTimestamp = 0;
  eng::TaskHandle _killCoinsProcess;
};
