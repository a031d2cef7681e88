/*
 * Fills one row for a building type and sends the rental request when its button is pressed. Init
 * sets the texts, the picture and the point taken from the window, and binds the button only in an
 * active row. Request finds the street through the point's owner, locks the window's requests and
 * sends; success shows and refills the window, failure unlocks it.
 */
#include "screens/rent_request_unit_client.h"

#include "core/services/analytics_manager.h"
#include "core/ui/main_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/build_controller.h"
#include "game/streets_controller.h"
#include "screens/rent_building_types.h"
#include "screens/second_expanded_rent_client.h"
#include "world/build_point.h"

bool RentRequestUnitClient::Init(bool isActive, const std::string& buildCatalogId, SecondExpandedRentClient* window) {
  const BuildsCatalogController::BuildType* type = rent_building_types::Find(buildCatalogId);
  if (!type) return false;
  if (_inProcessLabel) _inProcessLabel->SetActive(!isActive);
  if (_applyButton) _applyButton->gameObject()->SetActive(isActive);
  if (_buildingname) _buildingname->SetText(type->name.Text());
  if (_buttonText) _buttonText->SetText(std::to_string(type->price) + " <sprite=4>");
  if (_buildingImage) _buildingImage->SetSprite(rent_building_types::Picture(*type));
  // Without a window the handle is empty, and Request then stops with its warning.
  _myBuildPoint = window ? window->MyBuildPoint : eng::Handle<BuildPoint>();
  if (_applyButton) {
    _applyButton->onClick.RemoveAllListeners();
    if (isActive) _applyButton->onClick.AddListener([this, buildCatalogId, window] { Request(buildCatalogId, window); });
  }
  return true;
}

void RentRequestUnitClient::Request(const std::string& buildCatalogId, SecondExpandedRentClient* window) {
  BuildPoint* point = _myBuildPoint.get();
  StreetsController::Street street;
  if (!point || !StreetsController::GetStreetByOwnerId(point->GetOwnerId(), street)) {
    eng::Log::Warning("ExpandedRentClient: the street of the rent point is not known");
    return;
  }
  AnalyticsManager::SendSimpleEvent("SentRentalRequest");
  // The building record and the request have separate Position types, so the fields are copied one
  // by one.
  const BuildsController::Build::Position at = point->GetBuildPointPosition();
  BuildController::BuildRequest::Position position;
  position.x = at.x;
  position.y = at.y;
  position.angle = at.angle;
  // The window fills again once the server has stored the request, so it shows it pending; until then no
  // second request can be sent from it.
  eng::Handle<SecondExpandedRentClient> screen(window);
  if (window) window->SetRequestsInteractable(false);
  eng::Handle<BuildPoint> target(point);
  BuildController::CreateBuild(
      street._id.Text(), buildCatalogId, position,
      [screen, target] {
        // The answer counts only while this same screen is the current Instance and the point
        // still exists; otherwise the player could be pulled back to a window he has left.
        if (!screen || SecondExpandedRentClient::Instance.get() != screen.get() || !target) return;
        MainLayerController::ShowWindow(SecondExpandedRentClient::kWindowName, [target] {
          // Both handles are tested again when ShowWindow calls back, since Init must reach the
          // window that is current by then.
          if (SecondExpandedRentClient::Instance && target) SecondExpandedRentClient::Instance->Init(target.get());
        });
      },
      [screen] {
        // The request failed, so the player may try again from this screen.
        if (screen) screen->SetRequestsInteractable(true);
      });
}
