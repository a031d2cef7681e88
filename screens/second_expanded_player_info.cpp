/*
 * Shows the player's profile and keeps it current through change events. Show binds the buttons,
 * subscribes to name, experience, rating and avatar changes, then runs the same update methods
 * once by hand. Hide drops those subscriptions. Profile values are read from LoginController's
 * stored response, so the update methods take no arguments and can be called in any order. The
 * problem building is looked up on Show alone and does not follow later changes.
 */
#include "screens/second_expanded_player_info.h"

#include "core/account/login_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/builds_controller.h"
#include "hud/main_main_hud.h"
#include "world/avatar_controller.h"
#include "world/build_point.h"
#include "world/camera_moves.h"

namespace {
// Replaces the listeners instead of adding one, so showing the panel again does not make a tap act
// twice.
void Rebind(eng::ui::Button* button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}

void Tint(eng::ui::Image* image, eng::Color color) {
  if (image) image->SetColor(color);
}
}  // namespace

void SecondExpandedPlayerInfo::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  Rebind(_hideButton.get(), [this] { Hide(); });
  Rebind(_changeAvatarButton.get(), [] { PopUpLayerController::ShowWindow("ProfilePicChangeDialog"); });
  Rebind(_colorChangeButton.get(), [] { PopUpLayerController::ShowWindow("ColorPickingDialog"); });

  LoginController::OnNameChanged.Add(this, [this] { CheckName(); });
  if (_nameTextArea) {
    // Removes just the panel's own listener, by the id kept from the last Show; a leftover one
    // would send the same rename twice.
    _nameTextArea->onEndEdit.RemoveListener(_endEdit);
    _endEdit = _nameTextArea->onEndEdit.AddListener([this](const std::string& name) { ChangeName(name); });
  }
  LoginController::OnExperienceChanged.Add(this, [this] { CheckExperience(); });
  LoginController::OnRatingChanged.Add(this, [this] { CheckBR(); });
  AvatarController::OnAvatarChanged.Add(this, [this] { ChangeAvatar(); });
  // The events report later changes, so the present values have to be drawn here.
  CheckBR();
  CheckName();
  CheckExperience();
  ChangeAvatar();
  CheckProblemBuilding();
}

void SecondExpandedPlayerInfo::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = nullptr;
  if (_nameTextArea) _nameTextArea->onEndEdit.RemoveListener(_endEdit);
  LoginController::OnNameChanged.Remove(this);
  LoginController::OnExperienceChanged.Remove(this);
  LoginController::OnRatingChanged.Remove(this);
  AvatarController::OnAvatarChanged.Remove(this);
  AbstractWindow::Hide(std::move(onDone));
}

// Takes the first building whose front negative need has reached 100. A building with needs at 40
// and 100, in that order, does not count, because just the front one is tested.
void SecondExpandedPlayerInfo::CheckProblemBuilding() {
  const BuildsController::Build* problem = nullptr;
  for (const auto& [id, build] : BuildsController::OnlyMyBuilds) {
    const auto& needs = build.perksProduce.negative;
    if (needs.empty()) continue;
    if (needs.front().progress >= 100) {
      problem = &build;
      break;
    }
  }
  const eng::Color color = problem ? _badColor : _goodColor;
  Tint(_fillAreaImage.get(), color);
  Tint(_handleAreaImage.get(), color);
  Tint(_playerLevelBackground.get(), color);
  if (!_dynamicButton) return;
  if (problem) {
    // Owner and position are copied because the tap comes later, when the build record behind the
    // pointer may have changed or gone.
    const std::string owner = problem->owner.Text();
    const int x = problem->position.x, y = problem->position.y;
    Rebind(_dynamicButton.get(), [this, owner, x, y] {
      Hide();
      GoToBuilding(owner, x, y);
    });
  }
  // The button's parent is switched, so whatever surrounds the button appears and disappears with
  // it.
  if (eng::Transform* parent = _dynamicButton->transform()->parent()) parent->gameObject()->SetActive(problem != nullptr);
}

// The steps run in the callback of the main window's ShowWindow. The method is static and captures
// plain values, so it does not depend on the panel that was just hidden.
void SecondExpandedPlayerInfo::GoToBuilding(const std::string& owner, int x, int y) {
  MainLayerController::ShowWindow(MainMainHUD::kWindowName, {}, [owner, x, y] {
    BuildPoint* point = BuildPoint::GetBuildPointByOwnerAndPos(owner, x, y);
    if (!point) eng::Log::Warning("Profile: the problem building's build point is not on the map");
    // Set before PerkingHUD is shown, so the selection is already in place when that window opens.
    // If the point was not found, the selection becomes null and the camera stays put.
    BuildPoint::SelectedBuildedBuild = point;
    MainLayerController::ShowWindow("PerkingHUD");
    if (point) CameraMoves::Current().MovePivotTo(point->transform()->position());
  });
}

void SecondExpandedPlayerInfo::CheckBR() {
  if (!_businessRatingImage) return;
  const double rating = LoginController::LoginResponse.data.rating;
  // Both limits are inclusive: 1.0 gives the good sprite, 0.5 and 0.9 the middle one, 0.49 the bad
  // one.
  _businessRatingImage->SetSprite(rating >= 1 ? _goodBR : rating >= 0.5 ? _middleBR : _badBR);
}

void SecondExpandedPlayerInfo::CheckName() {
  // Written without notification so that displaying the stored name is not taken for an edit.
  if (_nameTextArea) _nameTextArea->SetTextWithoutNotify(LoginController::LoginResponse.data.name);
}

// Nothing is stored here; a changed name comes back through OnNameChanged and CheckName.
void SecondExpandedPlayerInfo::ChangeName(const std::string& name) { LoginController::ChangeName(name, {}, {}); }

void SecondExpandedPlayerInfo::CheckExperience() {
  const int64_t max = LoginController::GetMaxExpirience();
  const auto& data = LoginController::LoginResponse.data;
  if (_experienceValueTextArea) _experienceValueTextArea->SetText(std::to_string(data.experience) + "/" + std::to_string(max));
  // 150 of 600 gives 0.25. The casts avoid integer division, which would give 0 below the maximum,
  // and a maximum of 0 gives an empty bar instead of a division by zero.
  const float value = max > 0 ? static_cast<float>(data.experience) / static_cast<float>(max) : 0;
  if (_experienceSlider) _experienceSlider->SetValueWithoutNotify(value);
  // Read back from the slider when there is one, so the two bars agree.
  if (_experienceImageFiller) _experienceImageFiller->SetFillAmount(_experienceSlider ? _experienceSlider->value() : value);
  // The two labels differ by one: at level 4 this one reads 5 and the top one reads 4.
  if (_expandedPlayerLevelTextArea) _expandedPlayerLevelTextArea->SetText(std::to_string(data.level + 1));
  if (_expandedPlayerLevelTextAreaInTop) _expandedPlayerLevelTextAreaInTop->SetText(std::to_string(data.level));
}

void SecondExpandedPlayerInfo::ChangeAvatar() {
  if (_avatarImage && AvatarController::Instance) _avatarImage->SetSprite(AvatarController::Instance->GetActualSprite());
}
