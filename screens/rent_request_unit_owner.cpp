/*
 * Fills one row in one of two modes and wires its button to match. InitAsCatalog takes a rental
 * order and InitAsActiveRequest takes a build point. Both set the look first, let Init fill the
 * player and building parts, and then replace the button's listener. The player's name arrives
 * through a callback, while the colour, type name and picture are set at once.
 */
#include "screens/rent_request_unit_owner.h"

#include <utility>

#include "core/account/user_info_controller.h"
#include "core/services/analytics_manager.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/text/localization.h"
#include "engine/text/rich_text_escape.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/build_controller.h"
#include "game/builds_controller.h"
#include "screens/rent_building_types.h"
#include "world/build_point.h"
#include "world/team_color_controller.h"

void RentRequestUnitOwner::Init(const std::string& buildTypeId, const std::string& ownerId) {
  // The name may come after the row is destroyed, so the callback holds a handle and tests it
  // instead of keeping a bare this.
  eng::Handle<RentRequestUnitOwner> self(this);
  UserInfoController::TryToGetUserInfoCashed(
      ownerId,
      [self](const UserInfoController::Response& info) {
        // Player names are free text, so markup characters are escaped to keep them from being
        // read as rich text tags.
        if (self && self->_playerName) self->_playerName->SetText(eng::EscapeRichText(info.data.name));
      },
      {});
  if (_teamColor) _teamColor->SetColor(TeamColorController::GetColorByOwnerId(ownerId));
  const BuildsCatalogController::BuildType* type = rent_building_types::Find(buildTypeId);
  // Both fields are written even when the type is not found, so a row that is filled again does
  // not keep the previous type's name.
  if (_buildingname) _buildingname->SetText(type ? type->name.Text() : "");
  if (_buildingImage) _buildingImage->SetSprite(type ? rent_building_types::Picture(*type) : "");
}

void RentRequestUnitOwner::SetLook(bool accept) {
  if (_catalogButtonImage) _catalogButtonImage->SetActive(accept);
  if (_activeButtonImage) _activeButtonImage->SetActive(!accept);
}

void RentRequestUnitOwner::InitAsCatalog(const StreetsController::Order& order, Callback onClick) {
  SetLook(true);
  Init(order.typeId.Text(), order.owner.Text());
  _rentId = order._id.Text();
  if (!_applyButton) return;
  // Without this, a row initialised twice would send the acceptance of both orders on one tap.
  _applyButton->onClick.RemoveAllListeners();
  // The id and the callback are captured by value, so the click does not read the row or the
  // order, which may be gone by then.
  _applyButton->onClick.AddListener([orderId = _rentId, onClick = std::move(onClick)] {
    StreetsController::RentalApply(
        orderId,
        [] {
          AnalyticsManager::SendSimpleEvent("ApplyRental");
          eng::Log::Info("Rent success");
        },
        {});
    // Runs right after the request is issued and does not wait for the success callback above.
    if (onClick) onClick();
  });
}

void RentRequestUnitOwner::InitAsActiveRequest(BuildPoint* buildPoint, Callback onClick) {
  SetLook(false);
  const std::string buildId = buildPoint ? buildPoint->GetBuildInstanceItemId(false) : "";
  // The owner and type come from the build record, not from the point; if there is no record, Init
  // is skipped and those fields stay as they are.
  const BuildsController::Build* build = BuildsController::AllBuilds.Find(buildId);
  if (build) Init(build->typeId.Text(), build->owner.Text());
  if (!_applyButton) return;
  _applyButton->onClick.RemoveAllListeners();
  _applyButton->onClick.AddListener([buildId, onClick = std::move(onClick)] {
    // One tap would pull a tenant's building down: the owner confirms first, and "No" sends nothing.
    YesNoDialog::Show(YesNoDialog::DialogType::Warning, eng::Localization::Get("YesNoDialog_RentEvict"), {},
                      YesNoDialog::ActionButtonParams("Yes",
                                                      [buildId, onClick] {
                                                        // The dialog answers after the click has returned,
                                                        // so this action has its own copies of the id and
                                                        // callback. onClick does not wait for the
                                                        // demolition's result.
                                                        BuildController::DestroyBuild(buildId, {}, {});
                                                        if (onClick) onClick();
                                                      },
                                                      true),
                      YesNoDialog::ActionButtonParams("No", {}, true), std::nullopt, "UI/YesNoDialog");
  });
}
