#pragma once
// The rating reward ("AwardMoney_YesNoDialog", pop-up layer): the player's place on the region's board and the
// reward of the profile's "topScores", claimed with one button. The button works from the fill on, whatever
// the board answers; the board only writes the place.
#include <string>

#include "core/account/login_controller.h"
#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

class PopUpAwardMoney : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "PopUpAwardMoney";
  static constexpr const char* kWindowName = "AwardMoney_YesNoDialog";
  // The localized description; "{0}" takes the place token, "{1}" the reward token.
  static constexpr const char* kDescriptionKey = "AwardMoney_YesNoDialog_Description";

  // The shown pop-up; none when none is shown.
  static inline eng::Handle<PopUpAwardMoney> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  void Init(const LoginController::Response::Data::Reward& reward);

  // The values the description substitutes; the template sets the place token's default.
  std::string _placeToken;
  std::string _revardToken;
  // Set by the template.
  eng::Handle<eng::ui::Text> _placeTextArea;
  eng::Handle<eng::ui::Text> _descriptionTextArea;
  eng::Handle<eng::ui::Button> _getAwardButton;

 private:
  void UpdateDescription();
};
