#pragma once
// A row of the lease pop-ups: a building type with its price and a button that either asks to rent the
// point for it or accepts a rental order.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui
class BuildPoint;

class LeaseUnit : public eng::Component {
 public:
  // isBuy: the button sends a rental request for the type; else it accepts orderId. False (nothing filled)
  // when the catalogue lacks the type.
  bool Init(const std::string& buildCatalogId, const std::string& orderId, BuildPoint* buildPoint, bool isBuy);

  // Set by the template.
  eng::Handle<eng::ui::Button> _buyButton;
  eng::Handle<eng::ui::Text> _costTextArea, _buildNameTextArea;
  eng::Handle<eng::ui::Image> _buildIcon;

  std::string _orderId;
};
