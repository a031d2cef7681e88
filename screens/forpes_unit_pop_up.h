#pragma once
// A row of the rating board: place, name, score, the street colour marker on the player's own row, and a
// button that closes the board and moves the camera to that player's street.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

class PopUpLeaderBoard;

class ForpesUnitPopUp : public eng::Component {
 public:
  static constexpr const char* kClassName = "ForpesUnitPopUp";

  // The name is another player's text: it is shown as typed.
  void Init(const std::string& place, const std::string& playerName, const std::string& score, const std::string& userId,
            PopUpLeaderBoard* popUpLeaderBoard);

  // Set by the template.
  eng::Handle<eng::ui::Text> _placeTextArea;  // optional
  eng::Handle<eng::ui::Text> _nameTextArea;
  eng::Handle<eng::ui::Text> _scoreTextArea;
  eng::Handle<eng::ui::Image> _teamColorImage;
  eng::Handle<eng::ui::Button> _goToStreetButton;
};
