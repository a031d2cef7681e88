#pragma once
// The attacker's raid window "RaidAttackerMain" on the main layer: the attackers of another player's building
// with their order coins, the countdown to the player's next order and the attack button, whose looks are
// "Loading...", "Raid" (the claim), "Attack" (a new order), dimmed (an order pending) and the level notice.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "game/raid_order_controller.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui
class RaidAttackerUnit;

class RaidAttackerMainHUD : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "RaidAttackerMainHUD";
  static constexpr const char* kWindowName = "RaidAttackerMain";
  static constexpr const char* _prefsWasOpenInfo = "RaidAttackerIntroWasOpen";
  static inline eng::Handle<RaidAttackerMainHUD> Instance;

  RaidAttackerMainHUD() { _ticks = true; }

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Fills the window for another player's building.
  void Init(const std::string& buildId);
  // The raid intro with the building owner's name.
  static void OpenInfo(const std::string& buildId);
  // Fills the window again when the changed building is the one shown.
  void ListenBuilds(const std::string& buildId);
  eng::ui::Button* GetAttackButton() const { return _attackButton.get(); }
  const std::string& BuildId() const { return _buildId; }
  const std::vector<eng::Handle<RaidAttackerUnit>>& Rows() const { return _spawnedUnits; }

  // Set by the template.
  eng::Handle<eng::ui::Button> _hider, _hideButton, _attackButton, _infoButton;
  eng::Handle<eng::GameObject> _attackDimmer, _attackLabel;
  eng::Handle<eng::ui::Text> _timeText, _attackText;
  eng::Template UnitToClone;
  eng::Handle<eng::Transform> _unitsParent;

 private:
  void Apply(const RaidOrderController::RaidInfo& info, bool ownerRaidable);
  void Attack();

  std::vector<eng::Handle<RaidAttackerUnit>> _spawnedUnits;
  int64_t _timeToCan = -1;
  std::string _buildId;
  // Bumped by each fill: an answer to an older fill, or one after the window closed, is dropped.
  int _fill = 0;
  // The countdown ran out and its fill has not answered yet.
  bool _refilling = false;
  eng::ListenerId _buildsListener{};
};
