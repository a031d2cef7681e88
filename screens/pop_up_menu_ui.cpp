/*
 * Wires the menu's buttons and switches on each opening and carries out what they ask for. Volume
 * changes go to VolumeController, resets go through a yes/no question to LoginController, and the
 * social link runs as a chain of callbacks: sign in, register the account with the server, then
 * take over the profile name. The social pref records whether a link is in force and is read again
 * before the name is taken.
 */
#include "screens/pop_up_menu_ui.h"

#include <optional>

#include "ambience/volume_controller.h"
#include "core/account/login_controller.h"
#include "core/services/analytics_manager.h"
#include "core/services/mail_sender.h"
#include "core/services/social_login.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/json/json_read.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace {
void Rebind(const eng::Handle<eng::ui::Button>& button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}

// The switch shows whether the stored volume is full, without storing anything.
void ShowVolume(const eng::Handle<eng::ui::Toggle>& toggle, const char* key, std::function<void(bool)> onChange) {
  if (!toggle) return;
  toggle->onValueChanged.RemoveAllListeners();
  toggle->SetIsOnWithoutNotify(eng::PlayerPrefs::GetFloat(key, 1) == 1);
  toggle->onValueChanged.AddListener(std::move(onChange));
}

// The "name" of a social profile answer; "" when there is none.
std::string NameOf(const std::string& answer) {
  auto parsed = eng::json::Parse(answer);
  if (!parsed || !parsed->is_object()) return {};
  auto name = parsed->find("name");
  return name != parsed->end() && name->is_string() ? name->get<std::string>() : std::string();
}
}  // namespace

void PopUpMenuUI::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  Rebind(_softRestartButton, [this] { AskReset(false); });
  Rebind(_hardRestartButton, [this] { AskReset(true); });
  Rebind(_hideButton, [this] { Hide(); });
  Rebind(_graphSettingsButton, [] { PopUpLayerController::ShowWindow("SettingsUI"); });
  Rebind(_facebookLoginButton, [this] { LinkSocial(); });
  Rebind(_supportButton, [] { MailSender::SendEmail({"Case: Support"}); });
  ShowVolume(_musicToggle, VolumeController::VolumeMusicSettingsParam, [this](bool on) { ChangeMusicVolume(on); });
  ShowVolume(_soundToggle, VolumeController::VolumeSoundSettingsParam, [this](bool on) { ChangeSoundVolume(on); });
  // A player who is already signed in sees the linked state at once, without a new request.
  if (SocialLogin::Current().IsLoggedIn()) ShowSignedIn();
  AnalyticsManager::SendSimpleEvent("MainMenu_Opened");
}

void PopUpMenuUI::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}

void PopUpMenuUI::ChangeMusicVolume(bool on) {
  // The switch knows two levels only: on is full volume, off is silence. Without a controller the
  // change is dropped.
  if (VolumeController::Instance) VolumeController::Instance->SetMusicVolume(on ? 1.0f : 0.0f);
}

void PopUpMenuUI::ChangeSoundVolume(bool on) {
  if (VolumeController::Instance) VolumeController::Instance->SetSoundVolume(on ? 1.0f : 0.0f);
}

// false asks for the partial reset with a warning, true for the full one with an error-style
// dialog. The reset runs only from "Yes", and its callback holds just the flag, so it does not
// depend on the menu still being open.
void PopUpMenuUI::AskReset(bool full) {
  const auto kind = full ? YesNoDialog::DialogType::Error : YesNoDialog::DialogType::Warning;
  const char* question = full ? "YesNoDialog_HardRestart" : "YesNoDialog_Bankroupted";
  YesNoDialog::Show(kind, eng::Localization::Get(question), {},
                    YesNoDialog::ActionButtonParams("Yes", [full] { LoginController::Reset(full, {}, {}); }, true),
                    YesNoDialog::ActionButtonParams("No", {}, true), std::nullopt, "UI/YesNoDialog");
}

void PopUpMenuUI::LinkSocial() {
  SocialLogin::Service& social = SocialLogin::Current();
  if (social.IsLoggedIn()) return;
  // Sign-in and server replies can arrive after the menu is gone. The handle guards only the label
  // update; the pref, the server link and the name change go on without the menu.
  eng::Handle<PopUpMenuUI> self(this);
  social.LogInWithReadPermissions({"public_profile", "email"}, [self](bool signedIn) {
    SocialLogin::Service& service = SocialLogin::Current();
    if (!signedIn) {
      // A cancelled sign-in stores 0 and stops here, so nothing is sent to the server.
      eng::PlayerPrefs::SetInt(kSocialPref, 0);
      eng::Log::Info("User cancelled login");
      return;
    }
    service.Query("me?fields=name", {});
    // The pref is set before the server answers; the success callback requires it to be 1 still,
    // and the failure callback puts it back to 0.
    eng::PlayerPrefs::SetInt(kSocialPref, 1);
    const std::string id = service.UserId();
    LoginController::AddSocialRequest::Social record{"FaceBook", id, id, false};
    LoginController::AddSocials(
        std::move(record),
        [self] {
          AnalyticsManager::SendSimpleEvent("FaceBook_login");
          if (self) self->ShowSignedIn();
          eng::Log::Info("Socials added succesfully");
          // Checked again because the player may have been signed out, or the pref cleared, while
          // the server was answering.
          if (eng::PlayerPrefs::GetInt(kSocialPref, 0) != 1 || !SocialLogin::Current().IsLoggedIn()) return;
          SocialLogin::Current().Query("me?fields=name", [](const std::string& answer) {
            const std::string name = NameOf(answer);
            if (!name.empty()) LoginController::ChangeName(name, {}, {});
          });
        },
        [] {
          eng::Log::Info("Socials added failure");
          // Nothing was linked: the restart signs in with the device account again.
          eng::PlayerPrefs::SetInt(kSocialPref, 0);
          // The pref has to be 0 before the reload, since the restarted scene would otherwise find
          // the link still marked as made.
          eng::Engine::ReloadScene();
        });
  });
}

// Called both on opening and after a successful link, so it can run twice; an already hidden hint
// is left alone.
void PopUpMenuUI::ShowSignedIn() {
  if (_socialsLabel && _socialsLabel->activeSelf()) _socialsLabel->SetActive(false);
  if (_facebookLoginText) _facebookLoginText->SetText(kSignedInText);
}
