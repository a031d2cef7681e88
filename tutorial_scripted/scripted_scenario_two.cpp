/*
 * Plays the first-building tutorial as one coroutine that can resume: Run compares the saved step
 * with a threshold before each block, and the blocks save a higher step as they finish.
 * PlaceAndBuy ends once the purchase listener has fired; CountdownAndCancel receives nothing from
 * it and looks the building up again in OnlyMyBuilds, so it also works when a later session starts
 * there. Windows may close while a coroutine is suspended, so widgets needed after a wait are kept
 * in handles or fetched again. Callbacks report through shared flags, which stay valid even if the
 * coroutine is gone.
 */
#include "tutorial_scripted/scripted_scenario_two.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/account/login_controller.h"
#include "core/account/main_tutorial_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/util/extentions.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/build_controller.h"
#include "game/builds_catalog_controller.h"
#include "game/builds_controller.h"
#include "hud/building_hud_unit.h"
#include "hud/main_building_hud.h"
#include "hud/main_main_hud.h"
#include "hud/main_perking_hud.h"
#include "tutorial/tutor_pop_up_mask.h"
#include "tutorial_scripted/construction_countdown.h"
#include "tutorial_scripted/script_steps.h"
#include "tutorial_scripted/tutor_main_main_hud.h"
#include "world/build_point.h"
#include "world/builder.h"
#include "world/cam_mover.h"
#include "world/city_axes.h"

namespace {
using Figure = ScriptSteps::Figure;
using Gesture = ScriptSteps::Gesture;
using Flag = std::shared_ptr<bool>;
constexpr int kId = ScriptedScenarioTwo::kId;
constexpr float kRaise = 110;

int Saved() { return MainTutorialController::GetScenarioStep(kId); }

eng::Task Curator(const char* key, Figure figure, CuratorLook look = {}) {
  return ScriptSteps::Curator(ScriptSteps::Text(key), figure, look);
}

void GoToMyStreet() {
  if (CamMover::Instance) CamMover::Instance->GoToMyStreet();
}

// Accepts null, because callers pass buttons of a Builder that may not exist at that moment.
void SetActive(eng::Component* component, bool active) {
  if (component) component->gameObject()->SetActive(active);
}

// Removes its listener from the ghost's rotation event when the script ends or is stopped.
struct RotationListener {
  eng::ListenerId id;
  explicit RotationListener(Flag rotated) : id(Builder::OnPreBuildRotated.Add([rotated] { *rotated = true; })) {}
  ~RotationListener() { Builder::OnPreBuildRotated.Remove(id); }
  // A copy would remove the same listener id a second time when destroyed.
  RotationListener(const RotationListener&) = delete;
  RotationListener& operator=(const RotationListener&) = delete;
};

// A construction still running, or at 100 % before its finish time; a record without a construction timer,
// or one whose timer has run out, is a finished building.
bool UnderConstruction(const BuildsController::Build* record) {
  if (!record || !record->building) return false;
  // With finish at 500 and the estimated server time at 480 this is true even if the timer has
  // stopped running; at 500 it turns false, since the comparison is strict.
  return record->building->IsRunning() || record->building->finish > LoginController::GetServerEstimatedTime();
}

// The player's building the countdown is for: the first with a build point, one under construction first.
struct Target {
  // Records are looked up by this id on every use, so no pointer to a record is kept across
  // frames.
  std::string buildId;
  // May become empty while the script waits, so it is tested before each use.
  eng::Handle<BuildPoint> point;
};
// Makes two passes over the player's buildings. With a finished A listed before a B under
// construction, the first pass skips A and returns B; if nothing is under construction, the second
// pass returns A. On false the target is left untouched.
bool FindTarget(Target& target) {
  for (bool constructing : {true, false})
    for (const auto& [id, record] : BuildsController::OnlyMyBuilds)
      if (!constructing || UnderConstruction(&record))
        if (BuildPoint* point = BuildPoint::GetBuildPointByBuildInstanceId(id)) {
          target = {id, eng::Handle<BuildPoint>(point)};
          return true;
        }
  return false;
}

// Missing data shortens the countdown instead of stopping the script: no record or no timer counts
// as progress 100, and an unknown building type as a building time of 0.
float CountdownStart(const Target& target) {
  const BuildsController::Build* record = BuildsController::OnlyMyBuilds.Find(target.buildId);
  const int progress = record && record->building ? record->building->progress : 100;
  const auto* type = target.point ? BuildsCatalogController::AllBuilds.Find(target.point->GetBuildItemId()) : nullptr;
  return ConstructionCountdown::Start(type ? type->buildingTime : 0, progress);
}

// Only a construction is cancelled: a finished building is the player's to keep.
void CancelConstruction(const Target& target) {
  // Checked at the moment of cancelling, not when the target was chosen, because the construction
  // may have finished or its record may have gone during the countdown.
  if (!UnderConstruction(BuildsController::OnlyMyBuilds.Find(target.buildId))) return;
  BuildController::CancelBuilding(target.buildId, {}, {});
}

eng::Vector3 TargetOnScreen(const Target& target) {
  return target.point ? ScriptSteps::ScreenPoint(target.point->transform()->position()) : eng::Vector3{0, 0, 0};
}

eng::Task PlaceAndBuy() {
  ScriptSteps::HideMaskIfOpen();
  auto shown = std::make_shared<bool>(false);
  // No mask while the ghost is placed: its panels would take the drags the map needs and the taps of the
  // rotate button beside the ghost.
  MainLayerController::ShowWindow(
      "BuildingHUD", {},
      [shown] {
        // The flag is set last, so the first message waits until the store has been narrowed.
        if (MainBuildingHUD* store = MainBuildingHUD::Instance.get()) store->ShowOnlyThis(1, true);
        *shown = true;
      });
  eng::WaitUntil opened([shown] { return *shown; });
  co_await opened;
  co_await Curator("tutorial_2_step_7c_curator_value", Figure::Type_0);
  co_await ScriptSteps::GestureHint(ScriptSteps::Text("tutorial_2_step_7d_text_value"), Gesture::None, {0, 0, 0});

  Builder* builder = Builder::Instance.get();
  SetActive(builder ? builder->GetRotateButton() : nullptr, false);
  float sum = 0;
  // Both conditions must hold: enough dragging and a spot that can be built on. Drags adding up to
  // 1.2, 2.1 and then 3.1 end the loop at 3.1 if the spot is free; otherwise it goes on until the
  // ghost reaches a free one. A sum of exactly 3 is not yet enough.
  while (sum <= 3 || !Builder::IsCanBuild) {
    sum += ScriptSteps::Movement(eng::Input::GetAxis(CityAxes::kTouchX), eng::Input::GetAxis(CityAxes::kTouchY),
                                 eng::Time::deltaTime());
    co_await eng::NextFrame();
  }
  ScriptSteps::HideGestureIfOpen();
  co_await Curator("tutorial_2_step_7d_curator_value", Figure::Type_1);

  // Fetched again, since the instance seen before the drag may have been replaced or destroyed
  // during the waits.
  builder = Builder::Instance.get();
  SetActive(builder ? builder->GetRotateButton() : nullptr, true);
  SetActive(builder ? builder->GetRotateButtonFX() : nullptr, true);
  {
    auto rotated = std::make_shared<bool>(false);
    // Registered before the hint is shown, so a turn made while the hint is still opening counts
    // too. The enclosing braces end the listening as soon as the wait is over.
    RotationListener listener(rotated);
    co_await ScriptSteps::GestureHint(ScriptSteps::Text("tutorial_2_step_7e_text_value"), Gesture::None, {0, 0, 0});
    // The flag stays set after the first turn. If that turn leaves the ghost on a blocked spot,
    // dragging it to a free one completes the step without a second turn.
    eng::WaitUntil turned([rotated] { return *rotated && Builder::IsCanBuild; });
    co_await turned;
  }
  builder = Builder::Instance.get();
  SetActive(builder ? builder->GetRotateButtonFX() : nullptr, false);
  ScriptSteps::HideGestureIfOpen();
  const CuratorLook raised{.raise = kRaise};
  co_await Curator("tutorial_2_step_7e_curator_value", Figure::Type_1, raised);
  co_await ScriptSteps::HideMask();

  MainBuildingHUD* store = MainBuildingHUD::Instance.get();
  BuildingHUDUnit* card = store ? store->GetBuildUnit(0) : nullptr;
  eng::ui::Button* buy = card ? card->GetBuyButton() : nullptr;
  if (!buy) {
    eng::Log::Error("Tutorial: the building store shows no card to buy");
    co_return;
  }
  // The raw pointers are valid only until the next wait; from here on the handles show whether the
  // card and its button still exist.
  eng::Handle<BuildingHUDUnit> unit(card);
  eng::Handle<eng::ui::Button> buyButton(buy);
  co_await ScriptSteps::Mask(ScriptSteps::RectOf(buy), true);
  const CuratorLook clearRaised{.raise = kRaise, .clearBackground = true};
  co_await Curator("tutorial_2_step_7f_curator_value", Figure::Type_0, clearRaised);
  ScriptSteps::HideMaskIfOpen();
  if (!Builder::IsCanBuild) GoToMyStreet();
  if (!buyButton) co_return;
  co_await ScriptSteps::GestureHint(ScriptSteps::Text("tutorial_2_step_7f_text_value"), Gesture::Type_0,
                                    buyButton->transform()->position(), ScriptSteps::RectOf(buyButton.get()));
  store = MainBuildingHUD::Instance.get();
  eng::Handle<eng::ui::Image> swipeHider(store ? store->GetSwipeHiderImg() : nullptr);
  // Stays off until the purchase; the listener below switches it back on.
  if (swipeHider) swipeHider->SetEnabled(false);
  auto bought = std::make_shared<bool>(false);
  if (buyButton) {
    // Any listener left here would act on the same press beside the script's own.
    buyButton->onClick.RemoveAllListeners();
    // Everything is captured by value, because the listener belongs to the button and can outlive
    // this coroutine. The flag comes last, so the script goes on only after the purchase call and
    // the change of window.
    buyButton->onClick.AddListener([unit, swipeHider, bought] {
      if (unit) unit->Buy(false);
      ScriptSteps::HideGestureIfOpen();
      if (swipeHider) swipeHider->SetEnabled(true);
      MainLayerController::ShowWindow(TutorMainMainHUD::kWindowName);
      *bought = true;
    });
  }
  while (!*bought) {
    // Repeated every frame until the purchase, so the camera is sent back whenever the ghost is on
    // a spot that cannot be built on.
    if (!Builder::IsCanBuild) GoToMyStreet();
    co_await eng::NextFrame();
  }
  co_await Curator("tutorial_2_step_8_curator_value", Figure::Type_1);
  co_await ScriptSteps::Save(kId, 8);
}

// One countdown t runs through two stages: first until the player opens the building panel, then
// until the building is gone. If it reaches zero in either stage, the script attempts the
// cancellation itself and saves the final step.
eng::Task CountdownAndCancel() {
  MainMainHUD::SetMainHudCondition("Scenario_3_NoBuild_Interact");
  if (!MainMainHUD::Instance) co_await ScriptSteps::ShowMain("MainHUD");
  co_await Curator("tutorial_2_step_9_curator_value", Figure::Type_0);
  // The search is repeated each frame, as the record or its build point may not exist yet right
  // after the purchase.
  Target target;
  while (!FindTarget(target)) co_await eng::NextFrame();
  ScriptSteps::HideMaskIfOpen();
  co_await ScriptSteps::GestureHint(ScriptSteps::Text("tutorial_2_step_10_text_value"), Gesture::Type_1,
                                    TargetOnScreen(target));
  float t = CountdownStart(target);
  while (!MainPerkingHUD::Instance) {
    // Clamped at zero so that the clock never shows a negative time: 0.01 s left minus a frame of
    // 0.016 s gives 0.
    t = std::max(t - eng::Time::deltaTime(), 0.0f);
    if (TutorPopUpGesture* hint = TutorPopUpGesture::Instance.get()) {
      // Recomputed each frame, so the hint stays on the building while the camera moves.
      hint->SetGesturePos(TargetOnScreen(target));
      hint->SetText(ScriptSteps::Text("tutorial_2_step_10_text_value") + "\n" + ConstructionCountdown::Clock(t) +
                    ScriptSteps::Text("tutorial_2_step_10b_text_value"));
    }
    co_await eng::NextFrame();
    // Tested after the frame wait, so zero is on screen for a frame. It also comes before the loop
    // condition: a panel opened in that last frame no longer stops the cancellation.
    if (t <= 0) {
      ScriptSteps::HideGestureIfOpen();
      CancelConstruction(target);
      co_await ScriptSteps::Save(kId, 10, true);
      co_return;
    }
  }
  co_await ScriptSteps::HideGesture();
  eng::Handle<eng::ui::Button> cancel(MainPerkingHUD::Instance ? MainPerkingHUD::Instance->GetCanclaBuildingButton() : nullptr);
  // The player's own press cancels; the script's cancel would then be a second one. Persistent, since the
  // panel rebinds its buttons on every change of the record; it goes with the panel.
  auto pressed = std::make_shared<bool>(false);
  if (cancel) cancel->onClick.AddPersistentListener([pressed] { *pressed = true; });
  co_await eng::WaitForSeconds(0.1f);
  // Tested again because the panel may have closed during the pause. Without the button the mask
  // and hint are skipped, but the countdown below still runs.
  if (cancel) {
    co_await ScriptSteps::Mask(ScriptSteps::RectOf(cancel.get()), false);
    co_await ScriptSteps::GestureHint(ScriptSteps::Text("tutorial_2_step_9_text_value"), Gesture::Type_0,
                                      cancel->transform()->position());
  }
  while (true) {
    // The record's disappearance is what counts, whether the press or something else removed it.
    if (!BuildsController::OnlyMyBuilds.Contains(target.buildId)) break;
    // Goes on from the value left by the first loop; the time spent hiding the hint and placing
    // the mask is not subtracted.
    t = std::max(t - eng::Time::deltaTime(), 0.0f);
    if (TutorPopUpGesture* hint = TutorPopUpGesture::Instance.get())
      hint->SetText(ScriptSteps::Text("tutorial_2_step_11_text_value"));
    co_await eng::NextFrame();
    if (t <= 0) {
      if (!*pressed) CancelConstruction(target);
      break;
    }
  }
  ScriptSteps::HideGestureIfOpen();
  ScriptSteps::HideMaskIfOpen();
  co_await ScriptSteps::Save(kId, 10, true);
}
}  // namespace

// Saved() is read anew before each block. A run resumed at step 3 skips the greeting and starts at
// the build button; one resumed at step 8 goes straight to the countdown.
eng::Task ScriptedScenarioTwo::Run() {
  if (MainTutorialController::GetScenarioCompleted(kId)) co_return;
  MainMainHUD::SetMainHudCondition("Scenario_3_NoBuild");
  GoToMyStreet();
  if (Saved() <= 2) {
    co_await Curator("tutorial_2_step_3_curator_value", Figure::Type_2);
    co_await ScriptSteps::Save(kId, 3);
  }
  // Outside the blocks, so that a run resumed at step 3 or later gets this condition as well.
  MainMainHUD::SetMainHudCondition("Scenario_3_Build");
  if (Saved() <= 6) {
    MainMainHUD* hud = AbstractWindow::GetWindowByType<MainMainHUD>();
    eng::ui::Button* build = hud ? hud->GetBuildButton() : nullptr;
    const eng::Vector3 at = build ? Extentions::TrueCenter(build) : eng::Vector3{0, 0, 0};
    co_await ScriptSteps::GestureHint(ScriptSteps::Text("tutorial_2_step_7_text_value"), Gesture::Type_0, at,
                                      ScriptSteps::RectOf(build));
    co_await ScriptSteps::Pressed(build);
    co_await ScriptSteps::HideGesture();
    co_await ScriptSteps::Save(kId, 7);
  }
  if (Saved() <= 7) co_await PlaceAndBuy();
  if (Saved() <= 9) co_await CountdownAndCancel();
}
