/*
 * Requests the rating when the board opens and spreads the reply over fixed slots, cloned rows and
 * the player's own row. Show drops the rows of the previous opening and asks
 * LeaderboardController; the reply reaches Fill, which also sets the time left. Update then counts
 * that time down locally by frame time and writes it out every frame.
 */
#include "screens/pop_up_leader_board.h"

#include <cmath>
#include <cstdlib>

#include "core/account/login_controller.h"
#include "core/services/analytics_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "screens/forpes_unit_pop_up.h"

namespace {
void Rebind(eng::ui::Button* button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}

// The sign is put on after padding, so -5 becomes "-05"; longer numbers are not cut, so 123 stays
// "123".
std::string TwoDigits(long long part) {
  std::string digits = std::to_string(std::llabs(part));
  if (digits.size() < 2) digits.insert(0, 1, '0');
  return (part < 0 ? "-" : "") + digits;
}
}  // namespace

void PopUpLeaderBoard::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  Rebind(_toolTipButton.get(), [this] {
    if (_toolTipGO) _toolTipGO->SetActive(!_toolTipGO->activeSelf());
  });
  Rebind(_toolTipHideButton.get(), [this] {
    if (_toolTipGO) _toolTipGO->SetActive(false);
  });
  Rebind(_hideButton.get(), [this] { Hide(); });
  AnalyticsManager::SendSimpleEvent("LeaderBoard_Opened");
  // Only cloned rows are kept in _units; the three top slots and the player's row belong to the
  // template and must not be destroyed here.
  for (auto& unit : _units)
    if (unit) eng::Destroy(unit->gameObject());
  _units.clear();
  // The reply may come after the board is destroyed, so the callback holds a handle and tests it
  // instead of capturing this.
  eng::Handle<PopUpLeaderBoard> self(this);
  LeaderboardController::GetLeaderboard(
      [self](const LeaderboardController::Response& board) {
        if (self) self->Fill(board);
      },
      {});
}

void PopUpLeaderBoard::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}

void PopUpLeaderBoard::Fill(const LeaderboardController::Response& board) {
  const std::string& login = LoginController::LoginResponse.data.login;
  const auto& users = board.data.users;
  // The index is the place minus one: 0 to 2 go to the slots, 3 to 9 to clones. From 10 on, only
  // the user whose login matches gets a row, so a player in the top ten is not listed twice.
  for (size_t i = 0; i < users.size(); ++i) {
    const auto& user = users[i];
    ForpesUnitPopUp* row = nullptr;
    if (i == 0) {
      row = _firstPlayerUnit.get();
    } else if (i == 1) {
      row = _secondPlayerUnit.get();
    } else if (i == 2) {
      row = _thirdPlayerUnit.get();
    } else if (i < kRows) {
      eng::GameObject* clone = eng::Instantiate(_defaultUnit, _unitsParent.get());
      row = clone ? clone->GetComponent<ForpesUnitPopUp>() : nullptr;
      if (row) {
        clone->SetActive(true);
        _units.emplace_back(row);
      }
    } else if (user.user == login && _playerUnit) {
      _playerUnit->gameObject()->SetActive(true);
      row = _playerUnit.get();
    }
    if (row) row->Init(std::to_string(i + 1), user.name, Score(user.scores), user.userId, this);
  }
  // The gap marker stands only over the player's own row.
  const bool ownRow = _playerUnit && _playerUnit->gameObject()->activeSelf();
  if (_gapeTrans) {
    _gapeTrans->gameObject()->SetActive(ownRow);
    // The order of these two moves matters: the marker goes last, then the player's row goes after
    // it, which leaves the gap above the row when both share a parent.
    _gapeTrans->SetAsLastSibling();
  }
  if (_playerUnit) _playerUnit->transform()->SetAsLastSibling();
  // The reply's time is the server's time of the next recalculation.
  _timeBeforeRefresh = static_cast<double>(board.data.nextCalc) - LoginController::GetServerEstimatedTimeDouble();
}

void PopUpLeaderBoard::Update() {
  _timeBeforeRefresh -= eng::Time::deltaTime();
  if (_timerTextArea) _timerTextArea->SetText(Countdown(_timeBeforeRefresh));
}

std::string PopUpLeaderBoard::Countdown(double seconds) {
  // For example, 93784 seconds give "01d 02h 03m" after the sprite, the last 4 seconds being
  // dropped; -90 gives "00d 00h -01m".
  const long long total = static_cast<long long>(seconds);  // toward zero: every part has the sign of the time
  return "<sprite=23> " + TwoDigits(total / 86400) + "d " + TwoDigits(total % 86400 / 3600) + "h " +
         TwoDigits(total % 3600 / 60) + "m";
}

std::string PopUpLeaderBoard::Score(float scores) {
  // In the default rounding mode 2.5 becomes "2" and 3.5 becomes "4".
  return std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(scores))));
}
