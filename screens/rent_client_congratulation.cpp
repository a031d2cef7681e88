/*
 * Names the rented building and the street's owner in a pop-up. Init goes from the build point to
 * its building record, from there to the type and the street, and last asks for the owner's user
 * info. The building name is set at once, the owner's text when that answer arrives.
 */
#include "screens/rent_client_congratulation.h"

#include "core/account/user_info_controller.h"
#include "engine/core/log.h"
#include "engine/text/localization.h"
#include "engine/text/rich_text_escape.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/builds_catalog_controller.h"
#include "game/builds_controller.h"
#include "world/build_point.h"
#include "world/street_point.h"

void RentClientCongratulation::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  if (_hide) {
    _hide->onClick.RemoveAllListeners();
    _hide->onClick.AddListener([this] { Hide(); });
  }
}

void RentClientCongratulation::Init(BuildPoint* buildPoint) {
  const BuildsController::Build* build =
      buildPoint ? BuildsController::AllBuilds.Find(buildPoint->GetBuildInstanceItemId(false)) : nullptr;
  if (!build) {
    eng::Log::Warning("RentClientCongratulation: the point carries no building");
    return;
  }
  const BuildsCatalogController::BuildType* type = BuildsCatalogController::AllBuilds.Find(build->typeId.Text());
  if (_buildName) _buildName->SetText(type ? type->name.Text() : "");
  const StreetPoint* street = StreetPoint::GetStreetPointServerId(build->location.streetId.Text());
  // Without the street there is no owner to ask for; the building name set above stays.
  if (!street) return;
  // The callback holds the label's handle, not the window, and writes only if the label still
  // exists.
  eng::Handle<eng::ui::Text> owner = _rentOwnerName;
  UserInfoController::GetUserInfo(
      street->GetOwnerId(),
      [owner](const UserInfoController::Response& info) {
        if (owner)
          owner->SetText(eng::Localization::Get("RentClientCongratulation_Description", eng::EscapeRichText(info.data.name)));
      },
      {});
}
