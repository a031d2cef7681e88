/*
 * Runs the main HUD: it decides which controls show and react, opens the other windows from its
 * buttons and plays the feedback for experience, level, rating and quests. Two rules meet on the
 * controls: ApplyCondition sets what the current named condition allows, while RefreshControls
 * polls the player's permissions each frame. Show subscribes to account events and Hide
 * unsubscribes, whereas quest completion follows OnEnable and OnDisable. The animations run as
 * coroutines that start from sizes stored in OnEnable, so that has to run before them.
 */
#include "hud/main_main_hud.h"

#include <algorithm>
#include <charconv>

#include "ambience/shared_sound_controller.h"
#include "core/account/login_controller.h"
#include "core/account/reward_claims.h"
#include "core/ui/coroutine_animation.h"
#include "core/util/permissions.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/builds_controller.h"
#include "hud/effect_build_level_up.h"
#include "hud/avatar_pictures.h"
#include "hud/journal_calls.h"
#include "hud/marker_clearance.h"
#include "hud/offer_pop_ups.h"
#include "hud/quest_keeper_access.h"
#include "hud/screen_effects.h"
#include "hud/screen_markers.h"
#include "hud/window_opener.h"
#include "world/camera_moves.h"
#include "world/street_point.h"

eng::Handle<MainMainHUD> MainMainHUD::Instance;
// Static, so a condition set while no HUD is shown is kept and applied by the next Show.
std::optional<std::string> MainMainHUD::_mainHudCondition = "Default";

namespace {
using eng::ui::Button;

void Interactable(const eng::Handle<Button>& button, bool value) {
  if (button) button->SetInteractable(value);
}

void ShowObject(eng::GameObject* object, bool value) {
  if (object && object->activeSelf() != value) object->SetActive(value);
}

void ShowButton(const eng::Handle<Button>& button, bool value) {
  if (button) ShowObject(button->gameObject(), value);
}

// Replaces the button's listeners by one.
void Bind(const eng::Handle<Button>& button, std::function<void()> action) {
  // Show binds the buttons each time, so without the removal below a second Show would make one
  // press open its window twice.
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}

eng::Vector3 PositionOf(const eng::Handle<eng::Transform>& transform) {
  // An unset transform gives the world origin, so effects still play without a particle origin.
  return transform ? transform->position() : eng::Vector3{};
}
}  // namespace

// ---- Conditions ----

void MainMainHUD::SetMainHudCondition(std::optional<std::string> condition) {
  _mainHudCondition = std::move(condition);
  if (Instance) Instance->ApplyCondition();
}

// Without a shown HUD the answer is no, whatever condition has been set.
bool MainMainHUD::CanInteractWithEnemyBuilds() { return Instance && Instance->_currentCondition.InteractWithEnemyBuilds; }

bool MainMainHUD::CanInteractWithMyBuilds() { return Instance && Instance->_currentCondition.InteractWithMyBuilds; }

void MainMainHUD::ApplyCondition() {
  // Starts from the default, which therefore stands when no condition is set or when its name is
  // not in _conditions. A named condition replaces it as a whole; single flags are not merged.
  _currentCondition = _defaultCondition;
  if (_mainHudCondition) {
    auto named = std::find_if(_conditions.begin(), _conditions.end(),
                              [](const Condition& c) { return c.name == *_mainHudCondition; });
    if (named != _conditions.end()) _currentCondition = *named;
  }
  const Condition& c = _currentCondition;
  // Most flags only decide whether a button reacts. Whether the quests and leaderboard buttons are
  // visible is left to RefreshControls, which would overwrite it on the next frame; the journal
  // button is not touched there, so it can be hidden here.
  Interactable(_forpesButton, c.Leaders);
  Interactable(_settingsButton, c.Settings);
  Interactable(_goToHomeButton, c.Home);
  Interactable(_heatMapsButton, c.Layers);
  Interactable(_roadLongerButton, c.Road);
  Interactable(_buildButton, c.Build);
  ShowButton(_journalButton, c.Log);
  Interactable(_gotoRewardsButton, c.DailyRevard);
  Interactable(_questsButton, c.Quests);
  if (_comleteString) ShowObject(_comleteString->gameObject(), c.Quests);
  ShowObject(_profileContainer.get(), c.Profile);
}

// ---- Show and hide ----

void MainMainHUD::Show(Callback onDone) {
  UpdateGoodBad();
  JournalCalls::Current().RequestJournal({}, {});
  // The per-frame refresh now too, so that the first drawn frame shows only the controls the level opens.
  RefreshControls();
  AbstractWindow::Show(std::move(onDone));
  // Has to be set before any outside call to SetMainHudCondition can reach this window; until then
  // such a call only stores the condition.
  Instance = this;

  ScreenEffects::Current().InitCanvas();
  ScreenMarkers::Current().InitCull(gameObject()->GetComponent<eng::ui::Canvas>(), dynamic_cast<eng::ui::RectTransform*>(transform()));

  // Subscribed under this window as key, by which Hide removes the handlers again.
  AvatarPictures::OnAvatarChanged.Add(this, [this] { ChangeAvatar(); });
  LoginController::OnExperienceChanged.Add(this, [this] { CheckExperience(); });
  LoginController::OnLevelChanged.Add(this, [this] { LevelUpEffect(); });
  LoginController::OnRatingChanged.Add(this, [this] { CheckRating(); });
  LoginController::OnNameChanged.Add(this, [this] { ShowName(); });

  ChangeAvatar();
  ShowName();
  // The bar is set to the current fill before CheckExperience, which measures the gain against it.
  // Opening the HUD thus shows no gain, while a later change of experience does.
  if (_experienceImage) _experienceImage->SetFillAmount(ExperienceFill());
  if (_experienceDeltaImage) _experienceDeltaImage->SetFillAmount(0);
  CheckExperience();

  BindButtons();
  OfferRewards();
  ApplyCondition();
}

void MainMainHUD::Hide(Callback onDone) {
  AbstractWindow::Hide(std::move(onDone));
  // Another HUD may have taken over Instance by now, so it is cleared only if it still refers to
  // this one.
  if (Instance.get() == this) Instance = nullptr;
  AvatarPictures::OnAvatarChanged.Remove(this);
  LoginController::OnExperienceChanged.Remove(this);
  LoginController::OnLevelChanged.Remove(this);
  LoginController::OnRatingChanged.Remove(this);
  LoginController::OnNameChanged.Remove(this);
}

void MainMainHUD::BindButtons() {
  Bind(_gotoRewardsButton, [] { WindowOpener::ShowMain("DailyRewardDialog"); });
  Bind(_selectExpandedProfileButton, [] { WindowOpener::ShowSecond("ExpandedProfileContainer"); });
  Bind(_buildButton, [] { WindowOpener::ShowMain("BuildingHUD"); });
  Bind(_journalButton, [] {
    WindowOpener::ShowMain("JournalHUD");
    if (SharedSoundController::Instance) SharedSoundController::Instance->PlayGoToJournal();
  });
  Bind(_forpesButton, [] { WindowOpener::ShowPopUp("LeaderBoard"); });
  Bind(_goToHomeButton, [] { CameraMoves::Current().GoToMyStreet(); });
  Bind(_heatMapsButton, [] {
    WindowOpener::ShowMain("InformationMaps");
    if (SharedSoundController::Instance) SharedSoundController::Instance->PlayGoToInfoCards();
  });
  Bind(_settingsButton, [] { WindowOpener::ShowPopUp("MenuUI"); });
  Bind(_questsButton, [] { WindowOpener::ShowMain("QuestUI"); });
  Bind(_roadLongerButton, [this] { LengthenStreet(); });
}

void MainMainHUD::OfferRewards() {
  // A tutorial leads the player through the HUD: a pop-up over it would hide its steps. The next show offers.
  if (_mainHudCondition && *_mainHudCondition != _defaultCondition.name) return;
  // At most one pop-up is offered per show: the login reward first, then the first waiting
  // top-score reward, and the survival offer only when neither waits and the money is below
  // kSurvivalMoney.
  const std::vector<RewardClaims::Reward> topScores = RewardClaims::Waiting("topScores");
  if (!RewardClaims::Waiting("loginReward").empty()) {
    WindowOpener::ShowPopUpProtected("DailyRewardDialog");
  } else if (!topScores.empty()) {
    // Copied because the list is local, while the callback gets its own reward to pass on whenever
    // the window calls it.
    const RewardClaims::Reward reward = topScores.front();
    WindowOpener::ShowPopUp("AwardMoney_YesNoDialog", [reward](AbstractWindow* window) {
      OfferPopUps::Current().InitAwardMoney(window, reward);
    });
  } else if (LoginController::GetMoney() < kSurvivalMoney) {
    WindowOpener::ShowPopUp("SurvivalOfferingDialog");
  }
}

void MainMainHUD::LengthenStreet() {
  StreetPoint* street = StreetPoint::GetStreetPointByOwner(LoginController::GetUserId());
  if (!street) return;
  street->OpenNextSegment();
  // Each press would otherwise leave one more listener on the street. This clears all listeners of
  // the event, including those added elsewhere.
  street->OnStreetLongered.RemoveAll();
  // The street can outlast the HUD, so the listener holds a handle and checks it instead of using
  // a bare this.
  eng::Handle<MainMainHUD> self(this);
  street->OnStreetLongered.Add([self] {
    if (!self) return;
    ShowButton(self->_roadLongerButton, true);
    self->CheckStreetLongerButton();
  });
}

void MainMainHUD::ClearDailyReward() { eng::PlayerPrefs::DeleteKey("LastRewardDate"); }

void MainMainHUD::GetMarkerBlockerBoxes(std::vector<eng::Rect>& boxes) const {
  // The caller's list is emptied first, so it can be reused from pass to pass. Blockers under an
  // inactive parent take up no screen space and are left out.
  boxes.clear();
  for (const auto& blocker : _markerBlockers)
    if (blocker && blocker->gameObject()->activeInHierarchy()) boxes.push_back(MarkerClearance::ScreenBox(*blocker));
}

// ---- Per frame ----

void MainMainHUD::OnEnable() {
  if (_comleteString) {
    // The height has to be read before the size is set to zero below. It gives a square as the
    // resting size and a strip of the same height as the widened one.
    float h = _comleteString->rect().height;
    _completeStringDefaultScale = {h, h};
    _completeStringGoalScale = {_completeStringRizeLength, h};
    _comleteString->SetSizeDelta({0, 0});
  }
  // The rest scales are stored here, since ChangeExperience has to return to them even when it
  // starts in the middle of an earlier pulse.
  if (_experienceImage && _experienceImage->transform()->parent())
    _defaultFilterScale = _experienceImage->transform()->parent()->localScale();
  if (_playerLevelArea) _defaultLevelScale = _playerLevelArea->transform()->localScale();
  QuestKeeperAccess::OnQuestComplete.Add(this, [this] { QuestCompleteFeedBack(); });
  const QuestKeeperAccess* keeper = QuestKeeperAccess::Installed();
  // Quests completed while the HUD was disabled raised no feedback here, so it is made up for on
  // enabling.
  if (keeper && keeper->HaveCompleteQuests()) QuestCompleteFeedBack();
}

void MainMainHUD::OnDisable() { QuestKeeperAccess::OnQuestComplete.Remove(this); }

void MainMainHUD::Update() {
  RefreshControls();
  ScreenMarkers::Current().RunPass();
}

void MainMainHUD::RefreshControls() {
  WriteLevel();
  CheckStreetLongerButton();
  ShowButton(_questsButton, Permissions::HavePermission(PermissionType::Quests));
  ShowButton(_forpesButton, Permissions::HavePermission(PermissionType::Forpes));
  const QuestKeeperAccess* keeper = QuestKeeperAccess::Installed();
  // Without an installed keeper the hint is hidden.
  ShowObject(_questsCta.get(), keeper && keeper->HaveCompleteQuests());
}

void MainMainHUD::WriteLevel() {
  if (_playerLevelTextArea) _playerLevelTextArea->SetText(std::to_string(LoginController::LoginResponse.data.level));
}

void MainMainHUD::CheckStreetLongerButton() {
  if (_roadButtons) ShowObject(_roadButtons.get(), Permissions::HavePermission(PermissionType::RoadButton));
  // Called each frame through RefreshControls, which is why the warning has to limit itself.
  NoteMissingStreet();
}

void MainMainHUD::NoteMissingStreet() {
  const std::string owner = LoginController::GetUserId();
  bool found = std::any_of(StreetPoint::StreetPoints.begin(), StreetPoint::StreetPoints.end(),
                           [&owner](const StreetPoint* slot) { return slot->GetOwnerId() == owner; });
  if (found) {
    // Finding the street rearms the warning, so losing it later is logged again.
    _missingStreetLogged.reset();
    return;
  }
  // One warning per owner id: the same id stays silent in the following frames, while a change of
  // account is reported anew.
  if (_missingStreetLogged == owner) return;
  _missingStreetLogged = owner;
  eng::Log::Warning("There is no street " + owner + ": the street cannot be lengthened");
}

// ---- Tint, avatar and name ----

void MainMainHUD::UpdateGoodBad() {
  bool bad = false;
  for (const auto& [id, build] : BuildsController::OnlyMyBuilds) {
    const auto& needs = build.perksProduce.negative;
    // Only the first need of a building counts. One building with that need at 100 or more is
    // enough to tint the whole HUD, so the search stops there.
    if (!needs.empty() && needs.front().progress >= 100) {
      bad = true;
      break;
    }
  }
  for (const auto& image : _iamgesToRecolor)
    if (image) image->SetColor(bad ? _badColor : _goodColor);
}

void MainMainHUD::ChangeAvatar() {
  std::string sprite = AvatarPictures::Current().ActualAvatarSprite();
  // An empty sprite name leaves the present picture in place.
  if (_avatarImage && !sprite.empty()) _avatarImage->SetSprite(std::move(sprite));
}

void MainMainHUD::ShowName() {
  if (_playerNameTextArea) _playerNameTextArea->SetText(LoginController::LoginResponse.data.name);
}

// ---- Experience and level ----

float MainMainHUD::ExperienceFill() {
  const int64_t max = LoginController::GetMaxExpirience();
  // A maximum of zero or less gives an empty bar instead of a division by zero; 250 of 1000 gives
  // 0.25.
  return max > 0 ? static_cast<float>(LoginController::LoginResponse.data.experience) / static_cast<float>(max) : 0;
}

void MainMainHUD::CheckExperience() {
  ScreenEffects::Current().PlayWorldEffect("ExpUpCanvas", PositionOf(_particlesOrigin), 1);
  // A new change restarts both animations, so two runs never write to the same bar or scale.
  // RescaleDelta is started first because it needs the old fill, which ChangeExperience overwrites
  // at once.
  StopCoroutine(_rescaleDelta);
  _rescaleDelta = StartCoroutine(RescaleDelta(1));
  StopCoroutine(_changeExperience);
  _changeExperience = StartCoroutine(ChangeExperience());
}

eng::Task MainMainHUD::RescaleDelta(float rescaleTime) {
  const float fill = ExperienceFill();
  // The gain is the new fill less what the bar still shows: from 0.5 to 0.7 it is 0.2. After a
  // level-up the fill can be smaller than before, which makes the value negative.
  const float delta = fill - (_experienceImage ? _experienceImage->fillAmount() : 0);
  if (_experienceDeltaImage) {
    // The bar's counterpart of turning a ring: the delta part ends at the new fill and grows back from it.
    auto* rect = _experienceDeltaImage->rectTransform();
    // With a fill of 0.7 the anchors run from -0.3 to 0.7, a full bar's width ending at the new
    // fill. Turned by 180 degrees, a gain of 0.2 covers the stretch from 0.7 back to 0.5.
    rect->SetAnchors({fill - 1, 0}, {fill, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    rect->SetLocalEulerAngles({0, 0, 180});
    _experienceDeltaImage->SetFillAmount(delta);
  }
  auto half = eng::WaitForSeconds(rescaleTime * 0.5f);
  co_await half;
  const float start = eng::Time::time();
  for (float elapsed = 0; elapsed < rescaleTime; elapsed = eng::Time::time() - start) {
    // With a rescaleTime of 1 the gain stands still for half a second and then shrinks: a quarter
    // of a second later 1 - 0.25 / 0.5 leaves half of it.
    if (_experienceDeltaImage) _experienceDeltaImage->SetFillAmount((1 - elapsed / (rescaleTime * 0.5f)) * delta);
    co_await eng::NextFrame();
  }
  if (_experienceDeltaImage) _experienceDeltaImage->SetFillAmount(0);
}

eng::Task MainMainHUD::ChangeExperience() {
  if (_experienceImage) _experienceImage->SetFillAmount(ExperienceFill());
  int shown = 0;
  if (_playerLevelTextArea) {
    const std::string& text = _playerLevelTextArea->text();
    // A label that does not begin with a number leaves shown at 0, so any level from 1 up then
    // counts as a rise.
    std::from_chars(text.data(), text.data() + text.size(), shown);
  }
  const int level = LoginController::LoginResponse.data.level;
  const bool levelUp = shown < level;
  if (_playerLevelTextArea) _playerLevelTextArea->SetText(std::to_string(level));

  eng::Transform* ring = _experienceImage ? _experienceImage->transform()->parent() : nullptr;
  eng::Transform* badge = _playerLevelArea ? _playerLevelArea->transform() : nullptr;
  // Handles, because the ring or the badge may be destroyed while the coroutine waits between
  // frames.
  eng::Handle<eng::Transform> ringHandle(ring), badgeHandle(badge);
  // The stored rest scales are used instead of the current ones. If a pulse is stopped halfway and
  // started again, reading the enlarged scale would make the ring grow with each change.
  const eng::Vector3 ringRest = _defaultFilterScale, badgeRest = _defaultLevelScale;
  const eng::Vector3 ringBig = eng::Vector3::one() * 1.1f, badgeBig = eng::Vector3::one() * 1.25f;
  auto pose = [&](eng::Vector3 ringFrom, eng::Vector3 ringTo, eng::Vector3 badgeFrom, eng::Vector3 badgeTo, float t) {
    if (ringHandle) ringHandle->SetLocalScale(eng::Vector3::Lerp(ringFrom, ringTo, t));
    // The ring pulses on every change of experience, the badge only when the level has risen.
    if (levelUp && badgeHandle) badgeHandle->SetLocalScale(eng::Vector3::Lerp(badgeFrom, badgeTo, t));
  };
  for (float timer = 0;;) {
    timer += eng::Time::deltaTime();
    // Doubling the timer makes the growth last half a second: at 0.25 the scale is halfway. The
    // pose is set before the exit test, so the last frame reaches the full size.
    pose(ringRest, ringBig, badgeRest, badgeBig, eng::Mathf::Clamp01(timer * 2));
    if (timer > 0.5f) break;
    co_await eng::NextFrame();
  }
  co_await eng::NextFrame();
  for (float timer = 0;;) {
    timer += eng::Time::deltaTime();
    pose(ringBig, ringRest, badgeBig, badgeRest, eng::Mathf::Clamp01(timer * 2));
    if (timer > 0.5f) break;
    co_await eng::NextFrame();
  }
  if (ringHandle) ringHandle->SetLocalScale(ringRest);
  // Reset even without a level-up, since a stopped earlier run may have left the badge enlarged.
  if (badgeHandle) badgeHandle->SetLocalScale(badgeRest);
}

void MainMainHUD::LevelUpEffect() {
  ScreenEffects::Current().PlayWorldEffect("LevelUpCanvas", PositionOf(_particlesOrigin), 1);
  SharedSoundController::Play("LevelPlayer");
  // Writes the new number at once, together with the effect, without waiting for the next refresh.
  WriteLevel();
}

// ---- Rating and quests ----

void MainMainHUD::CheckRating() {
  ScreenEffects::Current().PlayCanvasEffect("ForpesChangeUp", PositionOf(_particlesOrigin));
  SharedSoundController::Play("QuestDone");
  // The leaderboard answer comes later, when the HUD may be gone; the handle lets the callback
  // notice that.
  eng::Handle<MainMainHUD> self(this);
  JournalCalls::Current().RequestLeaderboard(
      [self](const JournalCalls::BoardUsers& users) {
        const std::string& login = LoginController::LoginResponse.data.login;
        auto it = std::find(users.begin(), users.end(), login);
        // A player who is not on the returned board gets no place marker.
        if (it == users.end() || !self) return;
        // Places count from one: the first entry has index 0 and shows 1.
        self->StartCoroutine(self->SpawnPlaceMarker(static_cast<int>(it - users.begin()) + 1));
      },
      {});
}

eng::Task MainMainHUD::SpawnPlaceMarker(int playerPlace) {
  auto wait = eng::WaitForSeconds(1);
  co_await wait;
  // The HUD may have been hidden during the wait, and then no marker is wanted.
  if (!Instance || !_markersParent) co_return;
  ScreenMarkers::Current().SpawnFadingMarker("LeaderPlace", _particlesOrigin.get(), std::to_string(playerPlace), 5, 3);
}

void MainMainHUD::QuestCompleteFeedBack() {
  if (!Permissions::HavePermission(PermissionType::Quests) || !_comleteString) return;
  const eng::Vector2 zero{0, 0};
  // The strip opens from nothing to a square, widens, rests, narrows to the square and closes. The
  // widened size stands twice so that it holds still for one step and can be read.
  CoroutineAnimation::MultipleRescale(_comleteString.get(),
                                      {zero, _completeStringDefaultScale, _completeStringGoalScale,
                                       _completeStringGoalScale, _completeStringDefaultScale, zero},
                                      _completeStringAnimTime);
}

// ---- Building level-up icon ----

void MainMainHUD::SpawnBuildLevelUpEffect(eng::Vector3 buildPos) {
  // The avatar's position is handed to the effect, so without the avatar image nothing is spawned.
  if (!_defaultBuildLevelUpEffect || !_buildLevelUpEffectParent || !_avatarImage) return;
  eng::GameObject* clone = eng::Instantiate(_defaultBuildLevelUpEffect, _buildLevelUpEffectParent.get());
  if (!clone) return;
  auto* effect = clone->GetComponent<EffectBuildLevelUp>();
  // A template without the component still works, as it is added to the clone before Init.
  if (!effect) effect = clone->AddComponent<EffectBuildLevelUp>();
  effect->Init(buildPos, _avatarImage->transform()->position());
}
