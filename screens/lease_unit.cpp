/*
 * Fills a lease row from the building catalogue and gives its button one of two actions: accept
 * the rental order, or ask to build the type at the given point. The click handlers hold copies of
 * the ids, so they do not depend on the caller's strings.
 */
#include "screens/lease_unit.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/build_controller.h"
#include "game/streets_controller.h"
#include "screens/rent_building_types.h"
#include "world/build_point.h"

bool LeaseUnit::Init(const std::string& buildCatalogId, const std::string& orderId, BuildPoint* buildPoint, bool isBuy) {
  const BuildsCatalogController::BuildType* type = rent_building_types::Find(buildCatalogId);
  // The lookup comes first, so an unknown type leaves the row untouched.
  if (!type) return false;
  _orderId = orderId;
  if (_costTextArea) _costTextArea->SetText("Build for " + std::to_string(type->price));
  if (_buildNameTextArea) _buildNameTextArea->SetText(type->name.Text());
  if (_buildIcon) _buildIcon->SetSprite(rent_building_types::Picture(*type));
  if (!_buyButton) return true;
  // A row filled again must not keep the action of its earlier order or type.
  _buyButton->onClick.RemoveAllListeners();
  if (!isBuy) {
    _buyButton->onClick.AddListener([orderId] {
      StreetsController::RentalApply(orderId, [] { eng::Log::Info("Rent success"); }, {});
    });
    return true;
  }
  // The click may come long after the fill; the handle lets it do nothing once the point is gone.
  // The street is also looked up at the click, from the point's owner at that time.
  eng::Handle<BuildPoint> point(buildPoint);
  _buyButton->onClick.AddListener([point, buildCatalogId] {
    StreetsController::Street street;
    if (!point || !StreetsController::GetStreetByOwnerId(point->GetOwnerId(), street)) return;
    const BuildsController::Build::Position at = point->GetBuildPointPosition();
    BuildController::BuildRequest::Position position;
    position.x = at.x;
    position.y = at.y;
    position.angle = at.angle;
    BuildController::CreateBuild(street._id.Text(), buildCatalogId, position, {}, {});
  });
  return true;
}
