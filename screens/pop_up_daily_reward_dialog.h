#pragma once
// The daily login-reward chain ("DailyRewardDialog"): the current series of daily sign-ins as cells in mixed
// units (largest first), the money each unit pays at the player's level, and one button that claims every
// waiting login reward. With nothing waiting it shows the chain of the last claim while that claim is less
// than a day old.
#include <string>
#include <vector>

#include "core/account/settings_controller.h"
#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/task.h"

namespace eng {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace eng

class PopUpDailyRewardDialog : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "PopUpDailyRewardDialog";
  static constexpr const char* kWindowName = "DailyRewardDialog";
  static constexpr const char* _lastMaxDayPrefs = "LastMaxDay";
  static constexpr const char* _lastSaveTimePrefs = "LastSaveTime";
  static constexpr int64_t kDaySeconds = 86400;

  enum class Condition { getted = 0, ready = 1, disabled = 2 };

  // One unit of the chain (weeks, days): _unitsCount - 1 cells, each standing for _unitPower days.
  struct ChainUnit {
    std::string name;
    int _unitsCount = 1;
    int _unitPower = 1;
    eng::Handle<eng::ui::Text> _countText;
    eng::Handle<eng::ui::Text> _moneyText;
    eng::Template _gettedUnitToClone;
    eng::Template _readyUnitToClone;
    eng::Template _disabledUnitToClone;
    eng::Handle<eng::Transform> _cellsParent;
    std::vector<eng::Handle<eng::GameObject>> _spawnedObjects;

    void Clear();
    void Spawn(Condition condition);
    void UpdateText(int days);
    void UpdateAmount(const SettingsController::GetSettingsResponse::Data::Level& actualReward);
    int GetUnitsCount() const { return _unitsCount; }
    int GetUnitPower() const { return _unitPower; }
  };

  // The shown dialog; none when none is shown.
  static inline eng::Handle<PopUpDailyRewardDialog> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  void InitChainUnits(int daysChain, bool haveRevard);

  // Set by the template.
  std::vector<ChainUnit> _chainUnits;
  eng::Handle<eng::ui::Button> _getRewardButton;
  eng::Handle<eng::ui::Text> _completeLabel;
  eng::Handle<eng::ui::Button> _hideButton;
  eng::Handle<eng::GameObject> _content;

 private:
  void Close();
  // After a frame, lays out again every layout group under the object.
  eng::Task SetActiveLate(eng::Handle<eng::GameObject> gameObject);
};
