#pragma once
// The profile panel ("ExpandedProfileContainer", second layer): the editable company name, the avatar, the
// level with the experience bar, the business rating as one of three sprites and, when the first need of
// one of the player's buildings is full, a bad-coloured bar and a button to that building. The avatar and
// street colour dialogs open from it. It follows the profile's changes while shown.
#include <string>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_event.h"
#include "engine/math/color.h"

namespace eng::ui {
class Button;
class Image;
class InputField;
class Slider;
class Text;
}  // namespace eng::ui

class SecondExpandedPlayerInfo : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "SecondExpandedPlayerInfo";
  static constexpr const char* kWindowName = "ExpandedProfileContainer";

  // The shown panel; none when none is shown.
  static inline eng::Handle<SecondExpandedPlayerInfo> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;

  void CheckBR();
  void CheckName();
  void CheckExperience();
  void ChangeAvatar();
  void ChangeName(const std::string& name);

  // Set by the template.
  eng::Handle<eng::ui::Button> _hideButton;
  eng::Handle<eng::ui::InputField> _nameTextArea;
  eng::Handle<eng::ui::Text> _experienceValueTextArea;
  eng::Handle<eng::ui::Image> _playerLevelBackground;
  eng::Handle<eng::ui::Slider> _experienceSlider;
  eng::Handle<eng::ui::Image> _experienceImageFiller;
  eng::Handle<eng::ui::Text> _expandedPlayerLevelTextArea;
  eng::Handle<eng::ui::Text> _expandedPlayerLevelTextAreaInTop;
  eng::Handle<eng::ui::Button> _dynamicButton;
  eng::Handle<eng::ui::Image> _fillAreaImage;
  eng::Handle<eng::ui::Image> _handleAreaImage;
  eng::Handle<eng::ui::Image> _businessRatingImage;
  std::string _goodBR, _middleBR, _badBR;
  eng::Color _badColor = eng::Color::white();
  eng::Color _goodColor = eng::Color::white();
  eng::Handle<eng::ui::Button> _changeAvatarButton;
  eng::Handle<eng::ui::Image> _avatarImage;
  eng::Handle<eng::ui::Button> _colorChangeButton;

 private:
  void CheckProblemBuilding();
  static void GoToBuilding(const std::string& owner, int x, int y);
  eng::ui::UiListenerId _endEdit = {};
};
