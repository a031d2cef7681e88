#pragma once
// The game menu ("MenuUI", pop-up layer): the music and sound switches, the way to the graphics settings,
// the partial and the full reset of the business (each after a question), the social-account link, and the
// support mail. Opening it changes no stored volume.
#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
}  // namespace eng
namespace eng::ui {
class Button;
class Text;
class Toggle;
}  // namespace eng::ui

class PopUpMenuUI : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "PopUpMenuUI";
  static constexpr const char* kWindowName = "MenuUI";
  static constexpr const char* kSocialPref = "FaceBook";
  static constexpr const char* kSignedInText = "Logged in via Facebook";

  // The shown menu; none when none is shown.
  static inline eng::Handle<PopUpMenuUI> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  void ChangeMusicVolume(bool on);
  void ChangeSoundVolume(bool on);

  // Set by the template.
  eng::Handle<eng::ui::Button> _hideButton;
  eng::Handle<eng::ui::Toggle> _musicToggle;
  eng::Handle<eng::ui::Toggle> _soundToggle;
  eng::Handle<eng::ui::Button> _graphSettingsButton;
  eng::Handle<eng::ui::Button> _softRestartButton;
  eng::Handle<eng::ui::Button> _hardRestartButton;
  eng::Handle<eng::ui::Button> _facebookLoginButton;
  eng::Handle<eng::ui::Text> _facebookLoginText;
  eng::Handle<eng::ui::Button> _supportButton;
  // The hint shown while no social account is linked.
  eng::Handle<eng::GameObject> _socialsLabel;

 private:
  void AskReset(bool full);
  void LinkSocial();
  void ShowSignedIn();
};
