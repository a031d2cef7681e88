#pragma once
// A row of the rent owner screen: a rental request (player, street colour, building type) with its accept
// button, or the tenant of an occupied point with the evict button, which asks first.
#include <string>

#include "core/ui/window_action.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/streets_controller.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui
class BuildPoint;

class RentRequestUnitOwner : public eng::Component {
 public:
  // The requesting player's name and street colour, and the type's name and picture.
  void Init(const std::string& buildTypeId, const std::string& ownerId);
  // Accepting sends the order's acceptance and runs onClick at once.
  void InitAsCatalog(const StreetsController::Order& order, Callback onClick);
  // Evicting demolishes the building on the point once the player confirms, then runs onClick.
  void InitAsActiveRequest(BuildPoint* buildPoint, Callback onClick);
  eng::ui::Button* ApplyButton() const { return _applyButton.get(); }

  // Set by the template.
  eng::Handle<eng::ui::Text> _playerName, _buildingname;
  eng::Handle<eng::ui::Image> _teamColor, _buildingImage;
  eng::Handle<eng::ui::Button> _applyButton;
  eng::Handle<eng::GameObject> _catalogButtonImage, _activeButtonImage;

  std::string _rentId;

 private:
  void SetLook(bool accept);
};
