/*
 * Turns pop-up callbacks into steps a script can await. A step makes a shared flag, hands a
 * callback that raises it to the window layer, the pop-up or the button, and waits until the flag
 * is set. The curator's close is told differently, by its instance having gone. The plain
 * functions act on the open instance at once and do not wait, so they suit places where the next
 * step need not see the overlay gone.
 */
#include "tutorial_scripted/script_steps.h"

#include <cmath>
#include <memory>

#include "core/account/main_tutorial_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/scene3d/camera.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tutorial/tutor_pop_up_mask.h"

namespace {
using Flag = std::shared_ptr<bool>;
// Shared by the callback and the waiting task, so a callback that comes after the task was stopped
// still writes to a live bool.
Flag NewFlag() { return std::make_shared<bool>(false); }
Callback Raise(const Flag& flag) {
  return [flag] { *flag = true; };
}

eng::Task Until(Flag flag) {
  eng::WaitUntil raised([flag] { return *flag; });
  co_await raised;
}

// Shows the curator; spawned is raised once it is filled, shown once its show has finished.
void ShowCurator(const std::string& text, ScriptSteps::Figure figure, CuratorLook look, const Flag& spawned,
                 const Flag& shown) {
  // The action captures copies, since it may run after this function has returned.
  PopUpLayerController::ShowWindow<TutorPopUpCurator>(
      WindowAction<TutorPopUpCurator>([text, figure, look, spawned](TutorPopUpCurator* curator) {
        curator->Init(text, figure, "");
        // A raise of 0 leaves the offset untouched rather than setting it to zero.
        if (look.raise != 0) curator->SetOffset({0, look.raise, 0});
        if (eng::ui::Image* background = look.clearBackground ? curator->GetBackground() : nullptr) {
          eng::Color color = background->color();
          color.a = 0;
          background->SetColor(color);
        }
        if (eng::ui::Button* ok = look.noOkButton ? curator->GetOkButton() : nullptr) ok->gameObject()->SetActive(false);
        *spawned = true;
      }),
      Raise(shown));
}
}  // namespace

eng::Task ScriptSteps::Curator(std::string text, Figure figure, CuratorLook look) {
  auto spawned = NewFlag(), shown = NewFlag();
  ShowCurator(text, figure, look, spawned, shown);
  if (look.awaitShown) co_await Until(shown);
  // Before the spawn there may be no instance either, so without the spawned flag this wait could
  // end before the message had appeared.
  eng::WaitUntil closed([spawned] { return *spawned && !TutorPopUpCurator::Instance; });
  co_await closed;
}

eng::Task ScriptSteps::OpenCurator(std::string text, Figure figure, CuratorLook look) {
  auto spawned = NewFlag(), shown = NewFlag();
  ShowCurator(text, figure, look, spawned, shown);
  co_await Until(shown);
}

eng::Task ScriptSteps::GestureHint(std::string text, Gesture gesture, eng::Vector3 at, eng::ui::RectTransform* maskAround) {
  auto shown = NewFlag();
  eng::Handle<eng::ui::RectTransform> around(maskAround);
  PopUpLayerController::ShowWindow<TutorPopUpGesture>(
      WindowAction<TutorPopUpGesture>([text, gesture, at, around](TutorPopUpGesture* hint) {
        hint->Init(text, gesture, at);
        if (around) {
          PopUpLayerController::ShowWindowProtected<TutorPopUpMask>(
              WindowAction<TutorPopUpMask>([around](TutorPopUpMask* mask) { mask->Init(around.get(), false); }));
        }
      }),
      Raise(shown));
  co_await Until(shown);
}

eng::Task ScriptSteps::Mask(eng::ui::RectTransform* area, bool blocker, bool isProtected) {
  eng::Handle<eng::ui::RectTransform> target(area);
  auto shown = NewFlag();
  WindowAction<TutorPopUpMask> fill([target](TutorPopUpMask* mask) { mask->Init(target.get(), false); });
  if (isProtected)
    PopUpLayerController::ShowWindowProtected<TutorPopUpMask>(std::move(fill), Raise(shown));
  else
    PopUpLayerController::ShowWindow<TutorPopUpMask>(std::move(fill), Raise(shown));
  co_await Until(shown);
  // Set only now, because SetBlocker works on the open instance and does nothing without one.
  if (blocker) SetBlocker(true);
}

void ScriptSteps::SetBlocker(bool on) {
  if (TutorPopUpMask::Instance) TutorPopUpMask::Instance->SetInvisBlocker(on);
}

void ScriptSteps::ClearMask() {
  // Only the colour goes to alpha 0; the instance stays open until a hide step closes it.
  if (TutorPopUpMask::Instance) TutorPopUpMask::Instance->SetColor(eng::Color(0, 0, 0, 0));
}

eng::Task ScriptSteps::HideGesture() {
  // With no pop-up there is nothing to call back, and a wait on the flag would never end.
  if (!TutorPopUpGesture::Instance) co_return;
  auto hidden = NewFlag();
  TutorPopUpGesture::Instance->Hide(Raise(hidden));
  co_await Until(hidden);
}

eng::Task ScriptSteps::HideMask() {
  if (!TutorPopUpMask::Instance) co_return;
  auto hidden = NewFlag();
  TutorPopUpMask::Instance->Hide(Raise(hidden));
  co_await Until(hidden);
}

eng::Task ScriptSteps::HideCurator() {
  if (!TutorPopUpCurator::Instance) co_return;
  auto hidden = NewFlag();
  TutorPopUpCurator::Instance->Hide(Raise(hidden));
  co_await Until(hidden);
}

// Starts the hide and goes on; HideGesture is the form that waits for its end.
void ScriptSteps::HideGestureIfOpen() {
  if (TutorPopUpGesture::Instance) TutorPopUpGesture::Instance->Hide();
}

void ScriptSteps::HideMaskIfOpen() {
  if (TutorPopUpMask::Instance) TutorPopUpMask::Instance->Hide();
}

void ScriptSteps::HideCuratorIfOpen() {
  if (TutorPopUpCurator::Instance) TutorPopUpCurator::Instance->Hide();
}

void ScriptSteps::HideOverlays() {
  HideGestureIfOpen();
  HideMaskIfOpen();
  HideCuratorIfOpen();
}

eng::Task ScriptSteps::Save(int scenario, int step, bool completed) {
  co_await MainTutorialController::SetScenarioStep(scenario, step, completed);
}

eng::Task ScriptSteps::ShowMain(std::string windowName) {
  auto shown = NewFlag();
  MainLayerController::ShowWindow(windowName, {}, Raise(shown));
  co_await Until(shown);
}

eng::Task ScriptSteps::Pressed(eng::ui::Button* button) {
  auto pressed = NewFlag();
  // The listener owns a share of the flag, so presses after this step has ended still find it
  // alive.
  if (button) button->onClick.AddListener(Raise(pressed));
  co_await Until(pressed);
}

eng::Vector3 ScriptSteps::ScreenPoint(eng::Vector3 world) {
  const auto cameras = eng::Camera::allCameras();
  return cameras.empty() ? eng::Vector3{0, 0, 0} : cameras.front()->WorldToScreenPoint(world);
}

std::string ScriptSteps::Text(const char* key) { return eng::Localization::Get(key); }

eng::ui::RectTransform* ScriptSteps::RectOf(const eng::Component* component) {
  return component ? dynamic_cast<eng::ui::RectTransform*>(component->transform()) : nullptr;
}

// Absolute values keep opposite directions from cancelling: axes 1 and -0.5 at 0.02 seconds give
// 0.06 + 0.03 = 0.09.
float ScriptSteps::Movement(float a, float b, float dt) { return std::abs(a * 3 * dt) + std::abs(b * 3 * dt); }
