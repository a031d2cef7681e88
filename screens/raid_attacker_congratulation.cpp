/*
 * Announces a won raid and carries out the claim of the building. Queue admits one pop-up at a
 * time; Init then looks up the owner's name and keeps the button off until it arrives. The button
 * runs Claim, which finds the player's own point at the building's place and sends RaidApply for
 * it. Success updates the building, returns to the main HUD and closes the pop-up, while failure
 * gives the button back for another try.
 */
#include "screens/raid_attacker_congratulation.h"

#include <utility>

#include "core/account/login_controller.h"
#include "core/account/user_info_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "engine/core/log.h"
#include "engine/text/rich_text_escape.h"
#include "engine/text/string_format.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/builds_controller.h"
#include "game/raid_order_controller.h"
#include "hud/buy_products_unit.h"
#include "world/build_point.h"
#include "world/dynamic_canvas_effect.h"

void RaidAttackerCongratulation::Queue(const std::string& buildId) {
  // A request dropped from the queue (all pop-ups hidden) no longer counts.
  if (Instance || (_queued && PopUpLayerController::QueuedCount() > 0)) return;
  _queued = true;
  PopUpLayerController::ShowWindow(kWindowName, [buildId](AbstractWindow* window) {
    // Cleared before the type of the window is checked, so a window of another type does not block
    // later requests.
    _queued = false;
    if (auto* popUp = dynamic_cast<RaidAttackerCongratulation*>(window)) popUp->Init(buildId);
  });
}

void RaidAttackerCongratulation::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  if (_hideButton) {
    _hideButton->onClick.RemoveAllListeners();
    _hideButton->onClick.AddListener([this] { Hide(); });
  }
}

void RaidAttackerCongratulation::Hide(Callback onDone) {
  // The selected unit is shared state outside this window, so it is dropped however the pop-up is
  // closed.
  BuyProductsUnit::SelectedUnit = {};
  if (Instance.get() == this) Instance = {};
  AbstractWindow::Hide(std::move(onDone));
}

void RaidAttackerCongratulation::Init(const std::string& buildId) {
  if (_effectAncor) DynamicCanvasEffect::PlayInScreenSpace("ConfettiBoom", _effectAncor->position(), false);
  if (_attackButton) {
    // Switched off and emptied before the lookup, so a tap cannot claim the building of an earlier
    // Init while the name is loading.
    _attackButton->SetInteractable(false);
    _attackButton->onClick.RemoveAllListeners();
  }
  if (_attackButtonText) _attackButtonText->SetText("Loading...");
  if (_infoText) _infoText->SetText("Loading...");
  const BuildsController::Build* build = BuildsController::AllBuilds.Find(buildId);
  // For an unknown building or one without an owner, the button stays off and both texts stay at
  // "Loading...".
  if (!build || !build->owner.IsSet()) {
    eng::Log::Warning("RaidAttackerCongratulation: the building is not known: " + buildId);
    return;
  }
  eng::Handle<RaidAttackerCongratulation> self(this);
  UserInfoController::TryToGetUserInfoCashed(
      build->owner.Text(),
      [self, buildId](const UserInfoController::Response& info) {
        if (!self) return;
        if (self->_attackButtonText) self->_attackButtonText->SetText("Claim");
        // The name is escaped because the text is rich text, where markup inside a name would be
        // read as formatting.
        if (self->_infoText)
          self->_infoText->SetText(
              eng::Format("You were active enough to get {0} business!", eng::EscapeRichText(info.data.name)));
        if (!self->_attackButton) return;
        self->_attackButton->SetInteractable(true);
        self->_attackButton->onClick.AddListener([self, buildId] {
          if (self) self->Claim(buildId);
        });
      },
      {});
}

void RaidAttackerCongratulation::Claim(const std::string& buildId) {
  // The point that holds the building now gives the position, and the position picks the player's
  // own point. If either is missing nothing is sent, and the button stays on because it is
  // switched off only further down.
  BuildPoint* held = BuildPoint::GetBuildPointByBuildInstanceId(buildId);
  BuildPoint* mine = held ? BuildPoint::GetBuildPointByOwner(LoginController::GetUserId(), held->transform()->position()) : nullptr;
  if (!mine) {
    eng::Log::Warning("RaidAttackerCongratulation: the player has no point where the building stands: " + buildId);
    return;
  }
  // Off until the claim is answered: a second tap sends nothing.
  _attackButton->SetInteractable(false);
  eng::Handle<RaidAttackerCongratulation> self(this);
  RaidOrderController::RaidApply(
      buildId, {mine->StreetId, 1, mine->CrutchYCoord()},
      [self, buildId](const RaidOrderController::RaidApplyResponse& reply) {
        // The new record is stored before the main HUD opens. This part does not depend on the
        // pop-up: if it closed while the claim was under way, the building is still updated and
        // only the Hide is skipped.
        BuildsController::UpdateBuild(reply.data);
        eng::Log::Info("Translate " + buildId + " Result" + reply.data._id.Text());
        MainLayerController::ShowWindow("MainHUD");
        if (self) self->Hide();
      },
      [self] {
        if (self && self->_attackButton) self->_attackButton->SetInteractable(true);
      });
}
