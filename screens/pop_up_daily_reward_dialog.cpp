/*
 * Turns the waiting login rewards into rows of cells and claims them with one click. Show takes
 * the longest waiting series, or else the one remembered in the player prefs, decides which
 * buttons respond, and hands the day count to InitChainUnits, which splits it over the units. The
 * claim button sends a claim per waiting reward, stores the time and day count that a later Show
 * without rewards reads back, and closes into the main HUD.
 */
#include "screens/pop_up_daily_reward_dialog.h"

#include <map>

#include "ambience/shared_sound_controller.h"
#include "core/account/login_controller.h"
#include "core/account/reward_claims.h"
#include "core/ui/main_layer_controller.h"
#include "core/util/extentions.h"
#include "core/util/player_prefs_extra.h"
#include "core/util/symbols.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/json/json_write.h"
#include "engine/text/string_format.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "hud/main_main_hud.h"

namespace {
using Level = SettingsController::GetSettingsResponse::Data::Level;

void ShowMainHudUnlessOpen() {
  if (!MainMainHUD::Instance) MainLayerController::ShowWindow(MainMainHUD::kWindowName);
}

// Show binds again on every opening, so the old listeners go first; otherwise one click would run
// the action several times.
void Rebind(eng::ui::Button* button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}
}  // namespace

// ---- Chain unit ----

void PopUpDailyRewardDialog::ChainUnit::Clear() {
  for (auto& cell : _spawnedObjects)
    if (cell) eng::Destroy(cell.get());
  _spawnedObjects.clear();
}

void PopUpDailyRewardDialog::ChainUnit::Spawn(Condition condition) {
  const eng::Template& cell = condition == Condition::ready      ? _readyUnitToClone
                              : condition == Condition::disabled ? _disabledUnitToClone
                                                                 : _gettedUnitToClone;
  eng::GameObject* clone = eng::Instantiate(cell, _cellsParent.get());
  if (!clone) return;
  clone->SetActive(true);
  _spawnedObjects.emplace_back(clone);
}

// days is what the larger units left over: 3 days with a power of 1 and a count of 7 give "3/6".
void PopUpDailyRewardDialog::ChainUnit::UpdateText(int days) {
  if (_countText) _countText->SetText(eng::Format("{0}/{1}", days / _unitPower, _unitsCount - 1));
}

void PopUpDailyRewardDialog::ChainUnit::UpdateAmount(const Level& actualReward) {
  // The -1 stays, and is displayed, when the level has no entry for exactly _unitPower days; of
  // several matching entries the last wins.
  int64_t reward = -1;
  for (const auto& entry : actualReward.loginRewards)
    if (entry.day == _unitPower) reward = entry.reward;
  if (_moneyText)
    _moneyText->SetText(eng::Format("{0}{1}", Extentions::Space(std::to_string(reward)), Symbols::Get(Symbols::SymbolType::tarv)));
}

// ---- Dialog ----

void PopUpDailyRewardDialog::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;

  // Keyed by day number: of two rewards for the same day the later one stays, and the last key is
  // the longest series.
  std::map<int, RewardClaims::Reward> pending;
  for (const auto& reward : RewardClaims::Waiting("loginReward")) pending[reward.data.days] = reward;
  int dayChain = pending.empty() ? 0 : pending.rbegin()->first;
  // This copy with text keys serves the log alone. The chain length comes from the int keys, where
  // 10 sorts after 9.
  std::map<std::string, RewardClaims::Reward> byDay;
  for (const auto& [day, reward] : pending) byDay[std::to_string(day)] = reward;
  eng::Log::Info("Login rewards: " + eng::json::Dump(eng::json::ToJson(byDay)));

  const bool have = !pending.empty();
  if (_getRewardButton) {
    _getRewardButton->gameObject()->SetActive(have);
    _getRewardButton->SetInteractable(have);
  }
  if (_hideButton) _hideButton->SetInteractable(!have);
  if (_completeLabel) _completeLabel->gameObject()->SetActive(!have);

  if (!have) {
    const int64_t now = LoginController::GetServerEstimatedTime();
    // With no stored time the default is now, so the age is 0 and the day count falls back to its
    // own default of 0. An age of exactly 86400 seconds still counts; an older claim leaves the
    // chain at 0.
    const int64_t last = PlayerPrefsExtra::GetObject<int64_t>(_lastSaveTimePrefs, now);
    eng::Log::Info(eng::Format("Now {0}, last claim {1}", now, last));
    if (now - last <= kDaySeconds) dayChain = PlayerPrefsExtra::GetObject<int>(_lastMaxDayPrefs, 0);
    if (_completeLabel) _completeLabel->SetText(dayChain > 0 ? "Done! \n Come back tomorrow" : "There is no rewards");
  }
  InitChainUnits(dayChain, have);

  // pending and dayChain are captured by value because the click comes long after Show's locals
  // are gone. The prefs are written without waiting for the claims to answer.
  Rebind(_getRewardButton.get(), [this, pending, dayChain] {
    for (const auto& [day, reward] : pending) {
      const std::string name = reward.name;
      RewardClaims::Claim(reward._id, [name] { eng::Log::Info(name + " reward success"); },
                          [name] { eng::Log::Warning(name + " reward failure"); });
    }
    PlayerPrefsExtra::SetObject<int64_t>(_lastSaveTimePrefs, LoginController::GetServerEstimatedTime());
    PlayerPrefsExtra::SetObject<int>(_lastMaxDayPrefs, dayChain);
    SharedSoundController::Play("QuestDone");
    Close();
  });
  Rebind(_hideButton.get(), [this] { Close(); });
  StartCoroutine(SetActiveLate(_content));
}

void PopUpDailyRewardDialog::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}

void PopUpDailyRewardDialog::Close() {
  Hide();
  ShowMainHudUnlessOpen();
}

// Splits the days like digits of a number, so _chainUnits must run from the largest power to the
// smallest and no power may be 0. With weeks (7) and days (1), 10 days give 1 week cell and 3 day
// cells.
void PopUpDailyRewardDialog::InitChainUnits(int daysChain, bool haveRevard) {
  const auto& levels = SettingsController::SettingsResponse.data.LevelSettings;
  auto entry = levels.find("level" + std::to_string(LoginController::LoginResponse.data.level));
  const Level level = entry == levels.end() ? Level{} : entry->second;
  eng::Log::Info("Level: " + eng::json::Dump(eng::json::ToJson(level)));
  int days = daysChain;
  for (ChainUnit& unit : _chainUnits) {
    unit.Clear();
    unit.UpdateAmount(level);
    unit.UpdateText(days);
    int count = days / unit._unitPower;
    // 14 days leave 0 for the day unit after two weeks; since 1 < 14 its count becomes
    // _unitsCount, above every j, so its cells are all drawn as getted.
    if (count == 0 && unit._unitPower < daysChain) count = unit._unitsCount;  // a completed lower unit shows full
    days %= unit._unitPower;
    for (int j = 1; j < unit._unitsCount; ++j) {
      // Only the cell where the series ends is ready: the remainder must be 0. For 10 days the
      // week cell is getted and the third day cell is ready; for 14 it is the second week cell.
      if (haveRevard && j == count && days == 0)
        unit.Spawn(Condition::ready);
      else
        unit.Spawn(j > count ? Condition::disabled : Condition::getted);
    }
  }
}

eng::Task PopUpDailyRewardDialog::SetActiveLate(eng::Handle<eng::GameObject> gameObject) {
  // The cells were spawned in the frame of the call, so the layout waits one frame; the object may
  // be gone by then, hence the check after the wait.
  co_await eng::NextFrame();
  if (!gameObject) co_return;
  for (auto* group : gameObject->GetComponentsInChildren<eng::ui::LayoutGroup>()) group->Arrange();
}
