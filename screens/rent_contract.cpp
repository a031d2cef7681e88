/*
 * Shows the terms of a rented point and lets the tenant end the contract. Init reads from the
 * build point: the type for name and picture, the position for the price, and the building record
 * for the user whose name a callback fills in. The break button only opens a question; the
 * demolition is sent from its Yes answer, and the main HUD is then shown. Instance follows the
 * enabled state, not Show and Hide.
 */
#include "screens/rent_contract.h"

#include <string>

#include "core/account/user_info_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/text/localization.h"
#include "engine/text/rich_text_escape.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/build_controller.h"
#include "game/builds_controller.h"
#include "game/streets_controller.h"
#include "screens/rent_building_types.h"
#include "world/build_point.h"

namespace {
void ShowMainHud() { MainLayerController::ShowWindow("MainHUD"); }
}  // namespace

void RentContract::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  if (_hideButton) {
    _hideButton->onClick.RemoveAllListeners();
    _hideButton->onClick.AddListener(ShowMainHud);
  }
}

void RentContract::OnEnable() { Instance = this; }

void RentContract::OnDisable() {
  // Another window enabled later may already hold Instance, so a window clears only its own entry.
  if (Instance.get() == this) Instance = {};
}

void RentContract::Init(BuildPoint* buildPoint) {
  if (!buildPoint) return;
  const std::string buildId = buildPoint->GetBuildInstanceItemId(false);
  const BuildsController::Build* build = BuildsController::AllBuilds.Find(buildId);
  const BuildsCatalogController::BuildType* type = rent_building_types::Find(buildPoint->GetBuildItemId());
  if (_buildName) _buildName->SetText(type ? type->name.Text() : "");
  if (_buildImage) _buildImage->SetSprite(type ? rent_building_types::Picture(*type) : "");
  const BuildPoint::ServerPosition position = buildPoint->GetServerPosition();
  int64_t price = -1;
  StreetsController::TryToGetRentPrice(buildPoint->GetOwnerId(), position.x, position.y, price);
  if (_rentText) _rentText->SetText("<sprite=7> " + std::to_string(price) + " / d");
  // With no record or no owner set, no name is requested and the label keeps its text.
  if (build && build->owner.IsSet()) {
    eng::Handle<eng::ui::Text> owner = _ownerName;
    UserInfoController::TryToGetUserInfoCashed(
        build->owner.Text(),
        [owner](const UserInfoController::Response& info) {
          if (owner) owner->SetText(eng::EscapeRichText(info.data.name));
        },
        {});
  }
  if (!_breakContractButton) return;
  // A listener from an earlier Init would still carry that building's id, so it must go before the
  // new one is added.
  _breakContractButton->onClick.RemoveAllListeners();
  _breakContractButton->onClick.AddListener([this, buildId] {
    // Ending the contract pulls the building down: the tenant confirms first, and "No" sends nothing.
    eng::Handle<RentContract> self(this);
    YesNoDialog::Show(YesNoDialog::DialogType::Warning, eng::Localization::Get("YesNoDialog_RentBreakContract"), {},
                      YesNoDialog::ActionButtonParams("Yes",
                                                      [self, buildId] {
                                                        // The id is a copy, so the demolition is sent even
                                                        // if the window is gone when the player answers;
                                                        // only Hide needs the window.
                                                        BuildController::DestroyBuild(buildId, {}, {});
                                                        if (self) self->Hide();
                                                        ShowMainHud();
                                                      },
                                                      true),
                      YesNoDialog::ActionButtonParams("No", {}, true), std::nullopt, "UI/YesNoDialog");
  });
}
