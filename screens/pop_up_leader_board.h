#pragma once
// The region's rating board ("LeaderBoard", pop-up layer): the top three in their slots, places 4 to 10 as
// rows, the player's own row after a gap when he stands below the tenth place, and the time left until the
// board is recalculated.
#include <string>
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "game/leaderboard_controller.h"

namespace eng {
class GameObject;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace eng

class ForpesUnitPopUp;

class PopUpLeaderBoard : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "PopUpLeaderBoard";
  static constexpr const char* kWindowName = "LeaderBoard";
  static constexpr size_t kRows = 10;  // places shown before the player's own row

  static inline eng::Handle<PopUpLeaderBoard> Instance;

  PopUpLeaderBoard() { _ticks = true; }
  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  void Update() override;

  void Fill(const LeaderboardController::Response& board);
  // "<sprite=23> " and the days, hours and minutes of seconds, two digits each, a minus before a negative part.
  static std::string Countdown(double seconds);
  // The score rounded to the nearest whole number, halves to the even one.
  static std::string Score(float scores);

  // Set by the template.
  eng::Handle<eng::ui::Button> _hideButton;
  eng::Handle<eng::ui::Button> _toolTipButton;
  eng::Handle<eng::ui::Button> _toolTipHideButton;
  eng::Handle<eng::GameObject> _toolTipGO;
  eng::Template _defaultUnit;
  eng::Handle<eng::Transform> _unitsParent;
  eng::Handle<ForpesUnitPopUp> _firstPlayerUnit;
  eng::Handle<ForpesUnitPopUp> _secondPlayerUnit;
  eng::Handle<ForpesUnitPopUp> _thirdPlayerUnit;
  eng::Handle<ForpesUnitPopUp> _playerUnit;
  eng::Handle<eng::Transform> _gapeTrans;
  eng::Handle<eng::ui::Text> _timerTextArea;

  double _timeBeforeRefresh = 0;
  std::vector<eng::Handle<ForpesUnitPopUp>> _units;
};
