/*
 * Leads the player through placing the first buildings, activating them, linking them to suppliers
 * and demolishing one. Run calls the tasks for these parts in order, guarded by the saved step.
 * Many waits are for a window to open or close, so the player's own actions move the script on.
 * While the script leads through a panel, some of its controls are switched off and have to be
 * switched on again afterwards. Instances are read again after waits, since the player may have
 * closed a window in between.
 */
#include "tutorial_scripted/scripted_scenario_three.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "core/account/main_tutorial_controller.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/build_controller.h"
#include "game/builds_controller.h"
#include "game/streets_controller.h"
#include "hud/main_building_hud.h"
#include "hud/main_main_hud.h"
#include "hud/main_perking_hud.h"
#include "hud/perking_hud_perk_unit.h"
#include "hud/pop_up_create_alliance_dialog.h"
#include "hud/pop_up_custom_perk_price.h"
#include "hud/second_perking_ui.h"
#include "tutorial/helper_controller.h"
#include "tutorial_scripted/main_tutorial_runner.h"
#include "tutorial_scripted/script_steps.h"
#include "world/build_point.h"
#include "world/building_marker.h"
#include "world/cam_mover.h"

namespace {
using Figure = ScriptSteps::Figure;
using Gesture = ScriptSteps::Gesture;
constexpr int kId = ScriptedScenarioThree::kId;
constexpr float kRaise = 110;
const CuratorLook kRaised{.raise = kRaise};
const CuratorLook kClearRaised{.raise = kRaise, .clearBackground = true};

int Saved() { return MainTutorialController::GetScenarioStep(kId); }

eng::Task Curator(const char* key, Figure figure, CuratorLook look = {}) {
  return ScriptSteps::Curator(ScriptSteps::Text(key), figure, look);
}

eng::Task Hint(const char* key, Gesture gesture, eng::Vector3 at) {
  return ScriptSteps::GestureHint(ScriptSteps::Text(key), gesture, at);
}

bool OwnsType(const std::string& typeId) {
  for (const auto& [id, record] : BuildsController::OnlyMyBuilds)
    if (record.typeId.Text() == typeId) return true;
  return false;
}

// Buildings whose first need has a supplier.
int LinkedBuildings() {
  int linked = 0;
  for (const auto& [id, record] : BuildsController::OnlyMyBuilds) {
    const auto& needs = record.perksProduce.negative;
    // Only the first need counts, and a building without needs is left out.
    if (!needs.empty() && needs.front().opponentBuildId.IsSet()) ++linked;
  }
  return linked;
}

eng::Vector3 PositionOf(const eng::Component* component) {
  return component ? component->transform()->position() : eng::Vector3{0, 0, 0};
}
eng::Vector3 PositionOf(const eng::Transform* transform) { return transform ? transform->position() : eng::Vector3{0, 0, 0}; }

// The panel's perk row of that index; the origin when the panel has fewer rows.
eng::Vector3 PerkRow(size_t index) {
  if (!MainPerkingHUD::Instance) return {0, 0, 0};
  const auto& rows = MainPerkingHUD::Instance->GetAllPerks();
  return index < rows.size() ? PositionOf(rows[index].get()) : eng::Vector3{0, 0, 0};
}

void SetEnabled(eng::Component* component, bool enabled) {
  if (component) component->SetEnabled(enabled);
}

void SetActive(eng::Component* component, bool active) {
  if (component) component->gameObject()->SetActive(active);
}

// The building panel's swipe handler and hide button, off while the script leads through it.
void LockBuildingPanel(bool locked) {
  if (MainPerkingHUD* panel = MainPerkingHUD::Instance.get()) {
    SetEnabled(panel->GetSwipeHandlerImg(), !locked);
    SetActive(panel->GetFullScreenButton(), !locked);
  }
}

void LockNeedPanel(bool locked) {
  if (SecondPerkingUI* panel = SecondPerkingUI::Instance.get()) {
    SetEnabled(panel->GetSwipeHandlerImage(), !locked);
    SetActive(panel->GetFullScreenButton(), !locked);
  }
}

void SetBackgroundAlpha(const eng::Handle<eng::ui::Image>& background, float alpha) {
  if (!background) return;
  eng::Color color = background->color();
  color.a = alpha;
  background->SetColor(color);
}

// Ends false when a tutorial building could not be placed: no free point was left or its creation failed.
eng::Task CreateTutorialBuildings(std::shared_ptr<bool> placed) {
  // The task has no return value, so the result goes through placed, which stays false on every
  // early return.
  StreetsController::Street street;
  StreetsController::GetPlayerStreet(LoginController::GetUserId(), street);
  const std::vector<std::string>& types = MainBuildingHUD::TutorBuilds;
  for (size_t i = 0; i < types.size(); ++i) {
    // A type the player owns already is not created again, so a second pass adds just the missing
    // ones.
    if (!OwnsType(types[i])) {
      BuildPoint* point = BuildPoint::GetFreeBuildNearestPoint(LoginController::GetUserId(), {0, 0, 0},
                                                               std::numeric_limits<float>::max(), true, true, true);
      if (!point) co_return;
      const auto at = point->GetBuildPointPosition();
      // Both callbacks raise done, so the wait ends on success and on failure; failed tells the
      // two apart afterwards.
      auto done = std::make_shared<bool>(false), failed = std::make_shared<bool>(false);
      BuildController::CreateBuild(
          street._id.Text(), types[i], BuildController::BuildRequest::Position{at.x, at.y, at.angle},
          [done] { *done = true; },
          [done, failed] {
            eng::Log::Error("Something went wrong...");
            *failed = *done = true;
          });
      eng::WaitUntil created([done] { return *done; });
      co_await created;
      // A failed creation brings no building to wait for.
      if (*failed) co_return;
    }
    co_await eng::NextFrame();
    // The list is waited for separately, since the creation's callback need not mean that the
    // building has arrived in it. For index 2 at least 3 buildings must be there; buildings of
    // other types count too, hence a minimum and not an exact number.
    const size_t owned = i + 1;
    eng::WaitUntil arrived([owned] { return BuildsController::OnlyMyBuilds.Size() >= owned; });
    co_await arrived;
    // Index 0 saves step 5, index 1 step 6. Run enters this task for any saved step up to 10, and
    // types already owned are then passed over.
    co_await ScriptSteps::Save(kId, 5 + static_cast<int>(i));
  }
  *placed = true;
}

eng::Task TutorialBuildings() {
  MainMainHUD::SetMainHudCondition("Scenario_3_NoBuild_Interact");
  // Without an OK button the message is left for the script to hide, after all the creations
  // below.
  const CuratorLook waiting{.clearBackground = true, .noOkButton = true};
  co_await ScriptSteps::OpenCurator(ScriptSteps::Text("tutorial_3_step_4_curator_value"), Figure::Type_2, waiting);
  eng::Handle<eng::ui::Image> background(TutorPopUpCurator::Instance ? TutorPopUpCurator::Instance->GetBackground() : nullptr);
  // The timer is both the clock and the alpha: at 0.25 seconds a frame it writes 0.25, 0.5, 0.75,
  // 1 and 1.25, and the loop ends on the first value above 1.
  for (float timer = 0; timer <= 1;) {
    timer += eng::Time::deltaTime();
    SetBackgroundAlpha(background, timer);
    co_await eng::NextFrame();
  }
  co_await ScriptSteps::Save(kId, 4);
  auto placed = std::make_shared<bool>(false);
  co_await CreateTutorialBuildings(placed);
  if (!*placed) {
    // Run tests for this completion right after the task; without it the script would go on to the
    // activation with buildings missing.
    co_await ScriptSteps::Save(kId, 99, true);
    co_return;
  }
  SetBackgroundAlpha(background, 1);
  // Counting down from 2 keeps the alpha at 1 or more for about a second before it falls to 0 in
  // about another.
  for (float timer = 2; timer >= 0;) {
    timer -= eng::Time::deltaTime();
    SetBackgroundAlpha(background, timer);
    co_await eng::NextFrame();
  }
  co_await ScriptSteps::Save(kId, 10);
  co_await ScriptSteps::HideCurator();
  co_await ScriptSteps::Curator(
      ScriptSteps::Text("tutorial_3_step_11_curator_value") + "\n\n " + ScriptSteps::Text("tutorial_3_step_11b_curator_value"),
      Figure::Type_0);
  co_await ScriptSteps::Save(kId, 11);
}

eng::Task Activation() {
  const int n = static_cast<int>(MainBuildingHUD::TutorBuilds.size());
  const std::string text = ScriptSteps::Text("tutorial_3_step_12_text_value") + "\n" +
                           ScriptSteps::Text("tutorial_3_step_12b_text_value") + " ";
  co_await ScriptSteps::GestureHint(text + std::to_string(n), Gesture::None, {0, 0, 0});
  co_await ScriptSteps::Save(kId, 12);
  eng::Vector3 hand{0, 0, 0};
  for (bool waiting = true; waiting;) {
    // Collected anew each frame, so an activated marker drops out and no marker pointer is kept
    // across a wait.
    std::vector<BuildingMarker*> inactive;
    for (BuildingMarker* marker : BuildingMarker::AllMarkers)
      if (marker && marker->GetActualType() == BuildingMarker::ActualType::NeedActivation) inactive.push_back(marker);
    waiting = !inactive.empty();
    if (waiting) {
      // With 3 types and 2 markers still to activate, the text ends in 1/3.
      const int k = static_cast<int>(inactive.size());
      if (TutorPopUpGesture::Instance)
        TutorPopUpGesture::Instance->SetText(text + std::to_string(n - k) + "/" + std::to_string(n));
      const eng::Vector3 goal = inactive.front()->transform()->position();
      // The hand covers a share of the remaining way each frame: at 1/60 second the share is 0.07,
      // so of 100 units 93 are left. The clamp keeps a long frame from overshooting: 0.5 seconds
      // would give 2.1 and counts as 1.
      hand = hand + (goal - hand) * eng::Mathf::Clamp01(eng::Time::deltaTime() * 60 * 0.07f);
      HelperController::SetHandPosition(hand, true, false);
    }
    co_await eng::NextFrame();
  }
  ScriptSteps::HideGestureIfOpen();
  co_await ScriptSteps::Save(kId, 13);
}

eng::Task AllianceCreation() {
  co_await Hint("tutorial_3_step_15_text_value", Gesture::None, {0, 0, 0});
  eng::Handle<BuildPoint> goal;
  const auto mine = BuildPoint::BuildPointsByOwnerId.find(LoginController::GetUserId());
  // The first of the player's points that is not empty becomes the goal; with none the goal stays
  // unset and the wait below runs without the hand.
  if (mine != BuildPoint::BuildPointsByOwnerId.end())
    for (const auto& point : mine->second)
      if (point && !point->IsEmpty(true)) {
        goal = point;
        break;
      }
  co_await ScriptSteps::Save(kId, 15);
  while (!MainPerkingHUD::Instance) {
    if (goal) HelperController::SetHandPosition(goal->transform()->position(), true, true);
    co_await eng::NextFrame();
  }
  co_await ScriptSteps::Save(kId, 16);
  ScriptSteps::HideGestureIfOpen();
  co_await ScriptSteps::Save(kId, 17);

  MainPerkingHUD* panel = MainPerkingHUD::Instance.get();
  co_await ScriptSteps::Mask(panel ? panel->GetBuildInfoPlane() : nullptr, true);
  co_await eng::WaitForSeconds(0);
  co_await ScriptSteps::Save(kId, 18);
  co_await Curator("tutorial_3_step_19_curator_value", Figure::Type_0, kClearRaised);
  co_await ScriptSteps::Save(kId, 19);
  // Awaited, so the old mask has gone before the next one is shown; the blocker and colour calls
  // act on a single instance.
  co_await ScriptSteps::HideMask();
  // Read again, because the panel may have been closed during the waits above.
  panel = MainPerkingHUD::Instance.get();
  co_await ScriptSteps::Mask(panel ? panel->GetInfoArea() : nullptr, false);
  co_await ScriptSteps::Save(kId, 20);
  ScriptSteps::SetBlocker(true);
  co_await ScriptSteps::Save(kId, 21);
  co_await eng::WaitForSeconds(0);
  co_await Curator("tutorial_3_step_22_curator_value", Figure::Type_0, kClearRaised);
  co_await ScriptSteps::Save(kId, 22);
  co_await ScriptSteps::HideMask();
  co_await ScriptSteps::Save(kId, 23);

  panel = MainPerkingHUD::Instance.get();
  co_await ScriptSteps::Mask(panel ? panel->GetGoodPersArea() : nullptr, true);
  co_await eng::WaitForSeconds(0);
  co_await Curator("tutorial_3_step_24_curator_value", Figure::Type_0, kClearRaised);
  co_await ScriptSteps::Save(kId, 24);
  ScriptSteps::SetBlocker(true);
  // The mask loses its colour but stays open until the hint has been shown; hiding it then clears
  // the way for the press that the next wait needs.
  ScriptSteps::ClearMask();
  // Stays locked through the price and supplier lessons; the unlock comes near the end of this
  // task.
  LockBuildingPanel(true);
  co_await Hint("tutorial_3_step_25_text_value", Gesture::Type_0, PerkRow(0));
  ScriptSteps::HideMaskIfOpen();
  eng::WaitUntil pricing([] { return static_cast<bool>(PopUpCustomPerkPrice::Instance); });
  co_await pricing;
  co_await ScriptSteps::Save(kId, 25);

  ScriptSteps::HideGestureIfOpen();
  co_await Curator("tutorial_3_step_25_curator_value", Figure::Type_0, kRaised);
  const eng::Vector3 priceChanger =
      PopUpCustomPerkPrice::Instance ? PositionOf(PopUpCustomPerkPrice::Instance->priceChangerCanvas()) : eng::Vector3{0, 0, 0};
  co_await Hint("tutorial_3_step_26_text_value", Gesture::Type_5, priceChanger);
  // The same instance watched the other way: the lesson goes on once the dialog has closed.
  eng::WaitWhile priced([] { return static_cast<bool>(PopUpCustomPerkPrice::Instance); });
  co_await priced;
  ScriptSteps::HideGestureIfOpen();
  co_await Curator("tutorial_3_step_26_curator_value", Figure::Type_0, kRaised);

  panel = MainPerkingHUD::Instance.get();
  co_await ScriptSteps::Mask(panel ? panel->GetBadPersArea() : nullptr, true);
  co_await eng::WaitForSeconds(0);
  co_await Curator("tutorial_3_step_27_curator_value", Figure::Type_0, kClearRaised);
  co_await Curator("tutorial_3_step_28_curator_value", Figure::Type_2, kClearRaised);
  ScriptSteps::ClearMask();
  ScriptSteps::SetBlocker(true);
  co_await Hint("tutorial_3_step_28_text_value", Gesture::Type_0, PerkRow(2));
  ScriptSteps::HideMaskIfOpen();

  eng::WaitUntil needs([] { return static_cast<bool>(SecondPerkingUI::Instance); });
  co_await needs;
  ScriptSteps::HideGestureIfOpen();
  co_await Curator("tutorial_3_step_29_curator_value", Figure::Type_0);
  co_await Curator("tutorial_3_step_30_curator_value", Figure::Type_0);
  // Locked after the two messages and before the hint, and kept so until the alliance has been
  // made.
  LockNeedPanel(true);
  const eng::GameObject* bestSupplier = SecondPerkingUI::Instance ? SecondPerkingUI::Instance->GetPerkingArea(true, true) : nullptr;
  const eng::Vector3 supplierRow = bestSupplier ? bestSupplier->transform()->position() : eng::Vector3{0, 0, 0};
  co_await Hint("tutorial_3_step_30_text_value", Gesture::Type_0, supplierRow);
  eng::WaitUntil asking([] { return static_cast<bool>(PopUpCreateAllianceDialog::Instance); });
  co_await asking;
  co_await ScriptSteps::HideGesture();
  // Read after the hide has been awaited; if the dialog has closed meanwhile, the hint is left out
  // and the wait below still follows.
  if (PopUpCreateAllianceDialog* dialog = PopUpCreateAllianceDialog::Instance.get()) {
    SetEnabled(dialog->GetHideButton(), false);
    co_await Hint("tutorial_3_step_31_text_value", Gesture::Type_0, PositionOf(dialog->GetAllianceButton()));
  }
  eng::WaitUntil allied([] { return SecondPerkingUI::Instance && SecondPerkingUI::Instance->IsPerking(); });
  co_await allied;
  ScriptSteps::HideGestureIfOpen();
  // Unlocked before the next wait, which ends only when this panel has closed.
  LockNeedPanel(false);
  const eng::Vector3 hideOrigin = SecondPerkingUI::Instance ? PositionOf(SecondPerkingUI::Instance->GetHideButton()) : eng::Vector3{0, 0, 0};
  co_await Hint("tutorial_3_step_32_text_value", Gesture::Type_5, hideOrigin);
  eng::WaitWhile closing([] { return static_cast<bool>(SecondPerkingUI::Instance); });
  co_await closing;
  LockBuildingPanel(false);
  co_await ScriptSteps::HideGesture();
}

eng::Task TwoLinks() {
  co_await Hint("tutorial_3_step_33_text_value", Gesture::None, {0, 0, 0});
  while (true) {
    const int linked = LinkedBuildings();
    // Written before the test, so the text reaches 2/2 before the hint is hidden.
    if (TutorPopUpGesture::Instance)
      TutorPopUpGesture::Instance->SetText(ScriptSteps::Text("tutorial_3_step_29_text_value") + std::to_string(linked) + "/2");
    if (linked >= 2) break;
    co_await eng::NextFrame();
  }
  co_await ScriptSteps::HideGesture();
  // The step is saved, and the demolition entered, only once the main HUD exists.
  eng::WaitUntil hud([] { return static_cast<bool>(MainMainHUD::Instance); });
  co_await hud;
  co_await ScriptSteps::Save(kId, 26);
}

eng::Task Demolition() {
  const std::string demolished = ScriptedScenarioThree::kDemolishedType;
  BuildPoint* goalPoint = nullptr;
  for (const auto& [id, record] : BuildsController::OnlyMyBuilds)
    if (record.typeId.Text() == demolished) {
      goalPoint = BuildPoint::GetBuildPointByBuildInstanceId(id);
      break;
    }
  // With nothing to demolish, or no point found for it, the scenario counts as completed.
  if (!goalPoint) {
    co_await ScriptSteps::Save(kId, 27, true);
    co_return;
  }
  eng::Handle<BuildPoint> goal(goalPoint);
  // Both must hold in the same frame: a building panel is open and the selected building is of the
  // demolished type. Opening the panel of another type leaves the hand pointing at the goal.
  while (!(AbstractWindow::ContainsType<MainPerkingHUD>() && BuildPoint::SelectedBuildedBuild &&
           BuildPoint::SelectedBuildedBuild->GetBuildItemId() == demolished)) {
    if (goal) HelperController::SetHandPosition(goal->transform()->position(), true, true);
    co_await eng::NextFrame();
  }
  co_await MainTutorialRunner::CuratorMessage(ScriptSteps::Text("tutorial_3_step_31_curator_value"));
  co_await MainTutorialRunner::CuratorMessage(ScriptSteps::Text("tutorial_3_step_32_curator_value"));
  eng::ui::Button* remove = MainPerkingHUD::Instance ? MainPerkingHUD::Instance->GetRemoveButton() : nullptr;
  co_await ScriptSteps::Mask(ScriptSteps::RectOf(remove), false, true);
  eng::Handle<eng::ui::Button> removeButton(remove);
  // The closing of the panel ends the lesson. While a yes/no dialog is open the hand is not set,
  // so it is not drawn back to the button behind the question.
  while (AbstractWindow::ContainsType<MainPerkingHUD>()) {
    if (removeButton && !YesNoDialog::GetSomeInstance())
      HelperController::SetHandPosition(removeButton->transform()->position(), false, false);
    co_await eng::NextFrame();
  }
  ScriptSteps::HideMaskIfOpen();
  co_await ScriptSteps::Save(kId, 27, true);
}
}  // namespace

eng::Task ScriptedScenarioThree::Run() {
  if (MainTutorialController::GetScenarioCompleted(kId)) co_return;
  MainMainHUD::SetMainHudCondition("Scenario_3_NoBuild_Interact");
  if (!MainMainHUD::Instance) co_await ScriptSteps::ShowMain("MainHUD");
  co_await ScriptSteps::Save(kId, 1);
  if (CamMover::Instance) CamMover::Instance->GoToMyStreet();
  co_await eng::NextFrame();
  co_await ScriptSteps::Save(kId, 2);
  if (Saved() <= 2) {
    co_await Curator("tutorial_3_step_3_curator_value", Figure::Type_1);
    co_await ScriptSteps::Save(kId, 3);
  }
  if (Saved() <= 10) {
    co_await TutorialBuildings();
    // No tutorial building could be placed: the scenario ends here, its message left open.
    if (MainTutorialController::GetScenarioCompleted(kId)) co_return;
  }
  // The buildings part ends on step 11, which passes here; step 13, saved by the activation, does
  // not.
  if (Saved() <= 12) co_await Activation();
  if (Saved() <= 25) {
    // A player who has linked a building already skips the lesson but still needs two links.
    if (LinkedBuildings() == 0) co_await AllianceCreation();
    co_await TwoLinks();
  }
  if (Saved() <= 26) co_await Demolition();
  // The early return above leaves the condition set; the runner clears it after the last scenario.
  MainMainHUD::SetMainHudCondition(std::nullopt);
}
