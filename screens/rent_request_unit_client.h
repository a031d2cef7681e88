#pragma once
// A row of the rent client screen: a building type with its price and the button that asks the street owner
// to rent the point for it, or, for a pending request, the in-process label instead of the button.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui
class BuildPoint;
class SecondExpandedRentClient;

class RentRequestUnitClient : public eng::Component {
 public:
  // False (nothing filled) when the catalogue lacks the type.
  bool Init(bool isActive, const std::string& buildCatalogId, SecondExpandedRentClient* window);
  eng::ui::Button* ApplyButton() const { return _applyButton.get(); }

  // Set by the template.
  eng::Handle<eng::ui::Text> _buildingname, _buttonText;
  eng::Handle<eng::ui::Image> _buildingImage;
  eng::Handle<eng::ui::Button> _applyButton;
  eng::Handle<eng::GameObject> _inProcessLabel;

  eng::Handle<BuildPoint> _myBuildPoint;

 private:
  void Request(const std::string& buildCatalogId, SecondExpandedRentClient* window);
};
