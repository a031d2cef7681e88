/*
 * Shows how a raid on one building stands and offers the step open to the player. Init starts a
 * fill: it resets the button, asks whether the owner can be raided, then asks for the raid info,
 * and Apply turns both answers into rows, countdown and button. A change of the shown building or
 * the end of the countdown starts another fill. _fill numbers the fills so that late answers can
 * be told apart, and an empty _buildId keeps a closed window from filling itself.
 */
#include "screens/raid_attacker_main_hud.h"

#include <utility>

#include "core/account/login_controller.h"
#include "core/account/user_info_controller.h"
#include "core/services/analytics_manager.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/util/player_prefs_extra.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/text/localization.h"
#include "engine/text/rich_text_escape.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/builds_controller.h"
#include "screens/pop_up_simple_ok.h"
#include "screens/raid_attacker_congratulation.h"
#include "screens/raid_attacker_unit.h"
#include "screens/raid_time_text.h"

namespace {
void ShowMainHud() { MainLayerController::ShowWindow("MainHUD"); }

void Rebind(const eng::Handle<eng::ui::Button>& button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}
}  // namespace

void RaidAttackerMainHUD::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  AnalyticsManager::SendSimpleEvent("RaidVictimMain_Opened");
  Rebind(_hideButton, ShowMainHud);
  Rebind(_hider, ShowMainHud);
}

void RaidAttackerMainHUD::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = {};
  // The empty id stops ListenBuilds and Update from starting new fills, and the raised number
  // makes answers already on their way count as outdated.
  _buildId.clear();
  ++_fill;
  AbstractWindow::Hide(std::move(onDone));
}

void RaidAttackerMainHUD::OnEnable() {
  // The id of the listener is kept because OnDisable needs it to remove this subscription.
  _buildsListener = BuildsController::OnBuildChanged.Add(this, [this](const std::string& id) { ListenBuilds(id); });
}

void RaidAttackerMainHUD::OnDisable() { BuildsController::OnBuildChanged.Remove(_buildsListener); }

void RaidAttackerMainHUD::ListenBuilds(const std::string& buildId) {
  if (!_buildId.empty() && buildId == _buildId) Init(buildId);
}

void RaidAttackerMainHUD::Update() {
  // -1 stands for no countdown.
  if (_timeToCan == -1) return;
  const int64_t now = LoginController::GetServerEstimatedTime();
  if (_timeText) _timeText->SetText(RaidTimeText(_timeToCan, now));
  // An order is active only once the server time is past its activation: a fill at the activation second
  // itself would find it pending still. One fill per run-out; the old time stays until it answers.
  if (now > _timeToCan && !_buildId.empty() && !_refilling) {
    // With _timeToCan at 1000, a server time of 1000 starts nothing and 1001 starts one fill. The
    // flag then holds back the following frames until Apply clears it.
    _refilling = true;
    Init(_buildId);
  }
}

void RaidAttackerMainHUD::Init(const std::string& buildId) {
  // Init also runs again for the building already shown, so it first puts the button, dimmer and
  // text back to the loading look, whatever the last Apply left.
  _buildId = buildId;
  if (_attackButton) {
    _attackButton->SetInteractable(false);
    _attackButton->onClick.RemoveAllListeners();
  }
  if (_attackDimmer) _attackDimmer->SetActive(false);
  if (_attackText) {
    _attackText->gameObject()->SetActive(true);
    _attackText->SetText("Loading...");
  }
  // The intro opens by itself only until the preference is set; after that it takes a tap on the
  // info button.
  if (!PlayerPrefsExtra::GetObject<bool>(_prefsWasOpenInfo, false)) {
    OpenInfo(buildId);
    PlayerPrefsExtra::SetObject<bool>(_prefsWasOpenInfo, true);
  }
  Rebind(_infoButton, [buildId] { OpenInfo(buildId); });

  const BuildsController::Build* build = BuildsController::AllBuilds.Find(buildId);
  if (!build || !build->owner.IsSet()) {
    eng::Log::Warning("RaidAttackerMain: the building is not known: " + buildId);
    return;
  }
  // Each fill keeps its own number. If two calls take 1 and 2, the answer to the first finds _fill
  // at 2 and is dropped, even if it arrives last.
  const int fill = ++_fill;
  eng::Handle<RaidAttackerMainHUD> self(this);
  // The two requests run one after the other because Apply needs both results; the number is
  // checked after each, as the window may close or refill in between.
  RaidOrderController::IsPlayerRaidable(build->owner.Text(), [self, fill, buildId](bool raidable) {
    if (!self || self->_fill != fill) return;
    RaidOrderController::RaidOrderListInfo(
        buildId,
        [self, fill, raidable](const RaidOrderController::RaidInfo& info) {
          if (self && self->_fill == fill) self->Apply(info, raidable);
        },
        {});
  });
}

void RaidAttackerMainHUD::Apply(const RaidOrderController::RaidInfo& info, bool ownerRaidable) {
  _refilling = false;
  // The rows are rebuilt from nothing on every fill, so attackers who are no longer listed
  // disappear.
  for (auto& row : _spawnedUnits)
    if (row) eng::Destroy(row->gameObject());
  _spawnedUnits.clear();
  for (const auto& [attacker, orders] : info.Attackers) {
    // Without a template there are no rows, but the countdown and the button below are still set.
    if (!UnitToClone) break;
    eng::GameObject* copy = eng::Instantiate(UnitToClone, _unitsParent ? _unitsParent.get() : transform());
    copy->SetActive(true);
    auto* row = copy->GetComponent<RaidAttackerUnit>();
    if (!row) continue;
    row->Init(attacker, orders, info.StreetSecurity, false);
    _spawnedUnits.emplace_back(row);
  }
  if (_attackLabel) {
    // Keeps the label ahead of the rows just added; it is hidden when there are none.
    _attackLabel->transform()->SetAsFirstSibling();
    _attackLabel->SetActive(!_spawnedUnits.empty());
  }
  // From here Update takes over: it writes the remaining time every frame, or does nothing at -1,
  // which is why the text is hidden and emptied here in that case.
  _timeToCan = info.TimeToCanAttack;
  if (_timeText) {
    _timeText->gameObject()->SetActive(_timeToCan != -1);
    if (_timeToCan == -1) _timeText->SetText("");
  }

  // The claim handler gets a copy because Hide clears _buildId.
  const std::string buildId = _buildId;
  // The claim comes before a new attack: if both flags are set, the button reads "Raid". The claim
  // pop-up is also queued without a tap; Queue ignores the repeats from later fills while it is
  // open or waiting.
  if (info.CanRaid) {
    RaidAttackerCongratulation::Queue(buildId);
    if (_attackButton) _attackButton->SetInteractable(true);
    if (_attackText) _attackText->SetText("Raid");
    Rebind(_attackButton, [buildId] { RaidAttackerCongratulation::Queue(buildId); });
  } else if (info.CanAttack) {
    if (_attackButton) _attackButton->SetInteractable(true);
    if (_attackText) _attackText->SetText("Attack");
    Rebind(_attackButton, [this] { Attack(); });
  } else {
    // Neither step is open, so the button stays off as Init left it and the dimmer takes the place
    // of the text.
    if (_attackText) _attackText->gameObject()->SetActive(false);
    if (_attackDimmer) _attackDimmer->SetActive(true);
  }
  // Comes last because it overrides the look chosen above: with an owner who cannot be raided,
  // even a button set to "Raid" or "Attack" is switched off and shows the level notice.
  if (!ownerRaidable) {
    if (_attackButton) _attackButton->SetInteractable(false);
    if (_attackText) {
      _attackText->gameObject()->SetActive(true);
      _attackText->SetText("Neighbor level 6 is req.");
    }
    if (_attackDimmer) _attackDimmer->SetActive(false);
  }
}

void RaidAttackerMainHUD::Attack() {
  // Off until the order is answered: a second tap sends nothing.
  if (_attackButton) _attackButton->SetInteractable(false);
  eng::Handle<RaidAttackerMainHUD> self(this);
  // Taken before the order is sent, so the failure handler can tell whether another fill has begun
  // since.
  const int fill = _fill;
  RaidOrderController::RaidOrderCreate(
      _buildId,
      [self] {
        // The pushed record may have refilled the window before this reply.
        if (!self || self->_buildId.empty()) return;
        // Written before the main HUD is shown, while the window is sure to exist.
        if (self->_attackText) self->_attackText->SetText("Loading...");
        ShowMainHud();  // may end this window at once
      },
      [self, fill] {
        // A refill since has set the button's look itself.
        if (self && self->_fill == fill && self->_attackButton) self->_attackButton->SetInteractable(true);
      });
}

void RaidAttackerMainHUD::OpenInfo(const std::string& buildId) {
  const BuildsController::Build* build = BuildsController::AllBuilds.Find(buildId);
  if (!build || !build->owner.IsSet()) return;
  UserInfoController::TryToGetUserInfoCashed(
      build->owner.Text(),
      [](const UserInfoController::Response& info) {
        // The finished text is copied into the callback, so the notice can open later without this
        // window or the user info.
        const std::string text =
            eng::Localization::Get("RaidAttackerIntro_Description", eng::EscapeRichText(info.data.name));
        PopUpLayerController::ShowWindow("RaidAttackerIntro", [text](AbstractWindow* window) {
          if (auto* notice = dynamic_cast<PopUpSimpleOk*>(window)) notice->Init(text);
        });
      },
      {});
}
