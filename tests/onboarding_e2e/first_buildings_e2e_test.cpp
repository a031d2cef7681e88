// A new player's onboarding after his profile, against the local game server: he drags and zooms the map,
// builds the two buildings the store offers him, activates them and links one to the other, and makes his
// first alliance on a building of his own choice; each step is kept on the server over a restart.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/builds_controller.h"
#include "hud/building_hud_unit.h"
#include "hud/main_building_hud.h"
#include "hud/main_perking_hud.h"
#include "hud/perking_hud_perk_unit.h"
#include "hud/pop_up_create_alliance_dialog.h"
#include "hud/screen_space_marker.h"
#include "hud/second_perking_ui.h"
#include "tests/onboarding_e2e/touch_e2e_fixture.h"
#include "tutorial/helper_controller.h"
#include "tutorial/tutor_pop_up_gesture.h"
#include "tutorial/tutor_pop_up_mask.h"
#include "world/building_marker.h"
#include "world/cam_mover.h"

namespace {

using eng::ui::UiDriver;
using namespace std::chrono_literals;
using Kind = BuildingMarker::ActualType;

const char* const kMill = "b9016364-86ba-4124-9ef8-eea0eb3239ee";
const char* const kBakery = "622eb3dd-c69f-4158-9749-b6e6bd2801ad";

class FirstBuildingsE2E : public test::TouchOnboardingE2E {
 protected:
  void TearDown() override {
    ScreenSpaceMarker::ResetForTests();
    TouchOnboardingE2E::TearDown();
  }

  // Drags the map back and forth until the drag hint has gone.
  void DragUntilTheHintGoes() {
    DragUntil([] { return !TutorPopUpGesture::Instance; });
  }
  // Turns the wheel a notch a frame until the zoom hint has gone.
  void WheelUntilTheHintGoes() {
    WheelUntil([] { return !TutorPopUpGesture::Instance; });
  }
  // Buys, from the store the build button opens, the card it centres; returns the type bought.
  static std::string BuyTheCentredCard(const std::set<std::string>& offered) {
    EXPECT_TRUE(HudShown());
    EXPECT_TRUE(UiDriver::Click(MainMainHUD::Instance->GetBuildButton()->gameObject()));
    MainBuildingHUD* store = Opened(MainBuildingHUD::Instance);
    if (!store) return "";
    std::set<std::string> shown;
    for (BuildingHUDUnit* unit : store->ActualUnits())
      if (unit->gameObject()->activeInHierarchy()) shown.insert(unit->GetCatalogItem()._id.Text());
    EXPECT_EQ(shown, offered) << "the store offers only the types still missing";
    EXPECT_TRUE(RunUntil([store] { return store->GetCurrentBuildUnit() && store->GetCurrentBuildUnit()->GetBuyButton()->interactable(); }, 15s));
    BuildingHUDUnit* card = store->GetCurrentBuildUnit();
    if (!card) return "";
    const std::string type = card->GetCatalogItem()._id.Text();
    EXPECT_TRUE(UiDriver::Click(card->GetBuyButton()->gameObject()));
    EXPECT_TRUE(HudShown());
    EXPECT_TRUE(RunUntil([type] {
      for (const auto& [id, record] : BuildsController::OnlyMyBuilds)
        if (record.typeId.Text() == type) return true;
      return false;
    }));
    return type;
  }
  static ScreenSpaceMarker* MarkerOf(const std::string& buildId) {
    BuildPoint* point = BuildPoint::GetBuildPointByBuildInstanceId(buildId);
    return point && point->GetBuildingMarker() ? ScreenSpaceMarker::GetKeyedMarker(point->GetBuildingMarker()->GetKey()) : nullptr;
  }
  static Kind KindOf(const std::string& buildId) {
    BuildPoint* point = BuildPoint::GetBuildPointByBuildInstanceId(buildId);
    return point && point->GetBuildingMarker() ? point->GetBuildingMarker()->GetActualType() : Kind::None;
  }
  // The hand is shown in this frame or the next.
  static bool HandShown() {
    return RunUntil([] {
      if (!HelperController::Instance) return false;
      for (const auto& figure : HelperController::Instance->_gestures)
        if (figure && figure->gameObject()->activeSelf()) return true;
      return false;
    }, 15s);
  }
  // Taps the building's marker once it asks for that kind, bringing the camera back to it if need be.
  static void TapMarker(const std::string& buildId, Kind kind) {
    ASSERT_TRUE(RunUntil([&] { return KindOf(buildId) == kind; }, 40s)) << buildId;
    ASSERT_TRUE(HudShown());
    ASSERT_TRUE(HandShown()) << "the hand leads to the marker";
    auto seen = [&buildId] { return MarkerOf(buildId) && !MarkerOf(buildId)->IsCulled(); };
    if (!RunUntil(seen, 1s)) {
      // Back from where the camera lesson took him: the home button where the HUD lets him press it, else
      // a look at the building.
      eng::ui::Button* home = MainMainHUD::Instance->GetHomeButton();
      if (home->interactable() && home->gameObject()->activeInHierarchy()) {
        ASSERT_TRUE(UiDriver::Click(home->gameObject()));
      }
      if (!RunUntil(seen, 3s))
        CamMover::Instance->GoToPoint(BuildPoint::GetBuildPointByBuildInstanceId(buildId)->transform()->position());
    }
    ASSERT_TRUE(RunUntil(seen, 10s));
    ASSERT_TRUE(UiDriver::Click(MarkerOf(buildId)->_button->gameObject()));
  }
  // From the open building panel: the need row, the best supplier row, the create-alliance button.
  static void MakeAlliance() {
    MainPerkingHUD* panel = Opened(MainPerkingHUD::Instance);
    ASSERT_NE(panel, nullptr);
    for (const auto& row : panel->GetAllPerks())
      if (row && !row->IsPositive()) {
        ASSERT_TRUE(UiDriver::Click(row->GetPerkButton()->gameObject()));
        break;
      }
    SecondPerkingUI* needs = Opened(SecondPerkingUI::Instance);
    ASSERT_NE(needs, nullptr);
    ASSERT_TRUE(RunUntil([needs] { return needs->GetPerkingArea(true, true) != nullptr; }));
    ASSERT_TRUE(UiDriver::Click(needs->GetPerkingArea(true, true)));
    PopUpCreateAllianceDialog* dialog = Opened(PopUpCreateAllianceDialog::Instance);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(UiDriver::Click(dialog->GetAllianceButton()->gameObject()));
  }
  // Closes the building's windows the way back to the map: the need panel by a tap above it, the building
  // panel by its close button.
  static void BackToTheHud() {
    for (int tap = 0; tap < 4 && !AbstractWindow::ContainsType<MainMainHUD>(); ++tap) {
      if (SecondPerkingUI::Instance) {
        UiDriver::ClickAt({eng::ui::Screen::width() * 0.5f, eng::ui::Screen::height() - 20.0f});
      } else if (MainPerkingHUD::Instance) {
        ASSERT_TRUE(UiDriver::Click(UiDriver::Find(MainPerkingHUD::Instance->gameObject(), "Close")));
      }
      Wait(800ms);
    }
    ASSERT_TRUE(HudShown());
  }
  static std::string OwnBuildOfType(const std::string& type) {
    for (const auto& [id, record] : BuildsController::OnlyMyBuilds)
      if (record.typeId.Text() == type) return id;
    return "";
  }
  // Makes a building of the player on the server, on a free point of his street.
  static std::string PlaceOnTheServer(const std::string& type) {
    std::set<int> taken;
    for (const auto& [id, record] : BuildsController::OnlyMyBuilds) taken.insert(record.position.y);
    int y = 1;
    while (taken.count(y)) ++y;
    auto reply = Server().Control("/_control/builds", {{"owner", LoginController::GetUserId()}, {"typeId", type},
                                                       {"position", {{"x", 1}, {"y", y}}}});
    EXPECT_EQ(reply.value("status", ""), "ok") << reply.dump();
    const std::string id = reply["data"].value("_id", std::string());
    EXPECT_TRUE(RunUntil([id] { return BuildsController::OnlyMyBuilds.Find(id) != nullptr; }));
    return id;
  }

  void PlayScenariosOneAndTwo() {
    ASSERT_TRUE(CameraHintShown());
    DragUntilTheHintGoes();
    ASSERT_FALSE(TutorPopUpGesture::Instance) << "the drag hint goes once the map has moved enough";
    ASSERT_TRUE(RunUntil([] { return ServerStep(1) == 1; }));
    ASSERT_TRUE(HintShown(eng::Localization::Get("tutorial_1_step_9_text_value") + "\n\n" +
                          eng::Localization::Get("tutorial_1_step_9b_text_value")));
    WheelUntilTheHintGoes();
    ASSERT_FALSE(TutorPopUpGesture::Instance) << "the zoom hint goes once the wheel has turned enough";
    ASSERT_TRUE(RunUntil([] { return ServerCompleted(1); }));

    ASSERT_TRUE(HudShown());
    ASSERT_TRUE(HandShown()) << "the hand points at the build button";
    const std::string first = BuyTheCentredCard({kMill, kBakery});
    ASSERT_FALSE(HasFatalFailure());
    const std::string second = BuyTheCentredCard({first == kMill ? kBakery : kMill});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([] { return ServerCompleted(2); }));
  }
  void PlayScenarioThree() {
    const std::string mill = OwnBuildOfType(kMill), bakery = OwnBuildOfType(kBakery);
    // The store's buildings start by themselves once built; one that waits for its start gets its marker tapped.
    for (const std::string& id : {mill, bakery}) {
      ASSERT_TRUE(RunUntil([id] { return BuildsController::OnlyMyBuilds.Find(id)->started || KindOf(id) == Kind::NeedActivation; }, 40s));
      if (!BuildsController::OnlyMyBuilds.Find(id)->started) TapMarker(id, Kind::NeedActivation);
      ASSERT_FALSE(HasFatalFailure());
      ASSERT_TRUE(RunUntil([id] { return BuildsController::OnlyMyBuilds.Find(id)->started; }));
    }
    ASSERT_TRUE(RunUntil([] { return ServerStep(3) == 1; }));
    TapMarker(bakery, Kind::NoAlliance);
    ASSERT_FALSE(HasFatalFailure());
    MakeAlliance();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([] { return ServerCompleted(3); }));
    BackToTheHud();
  }

};

TEST_F(FirstBuildingsE2E, ANewPlayerRunsTheWholeOnboardingToItsEnd) {
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  PlayScenarioZero("Quarry Row");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return ServerCompleted(0); }));
  PlayScenariosOneAndTwo();
  ASSERT_FALSE(HasFatalFailure());
  PlayScenarioThree();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(RunUntil([] { return !MainMainHUD::GetMainHudCondition().has_value(); })) << "the HUD is whole again";

  // A second bakery and a mill to supply it: the last scenario takes the bakery (within 20 s of its first
  // search, which found no building to link).
  const std::string bakery = PlaceOnTheServer(kBakery);
  PlaceOnTheServer(kMill);
  for (int second = 0; second < 42; ++second) eng::Engine::Frame(0.5);  // the player looks around for 21 s
  TapMarker(bakery, Kind::NoAlliance);
  ASSERT_FALSE(HasFatalFailure());
  AnswerCurator("tutorial_4_step_1_curator_value");
  ASSERT_TRUE(RunUntil([] { return AbstractWindow::ContainsType<TutorPopUpMask>(); })) << "the leavers area framed";
  AnswerCurator("tutorial_4_step_1b_curator_value");
  AnswerCurator("tutorial_4_step_2_curator_value");
  ASSERT_TRUE(HandShown()) << "the hand on the needs area";
  MainPerkingHUD* panel = MainPerkingHUD::Instance.get();
  ASSERT_NE(panel, nullptr);
  for (const auto& row : panel->GetAllPerks())
    if (row && !row->IsPositive()) {
      ASSERT_TRUE(UiDriver::Click(row->GetPerkButton()->gameObject()));
      break;
    }
  ASSERT_TRUE(RunUntil([] { return ServerStep(4) == 1; }));
  AnswerCurator("tutorial_4_step_3_curator_value");
  ASSERT_TRUE(HintShown(eng::Localization::Get("tutorial_4_step_4_text_value")));
  SecondPerkingUI* needs = SecondPerkingUI::Instance.get();
  ASSERT_NE(needs, nullptr);
  ASSERT_TRUE(RunUntil([needs] { return needs->GetPerkingArea(true, true) != nullptr; }));
  Wait(800ms);  // the curator's message has faded out
  ASSERT_TRUE(UiDriver::Click(needs->GetPerkingArea(true, true)));
  PopUpCreateAllianceDialog* dialog = Opened(PopUpCreateAllianceDialog::Instance);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(UiDriver::Click(dialog->GetAllianceButton()->gameObject()));
  ASSERT_TRUE(RunUntil([] { return ServerStep(4) == 2; })) << "the supplier's record arrived within 2 s";
  AnswerCurator("tutorial_4_step_5_curator_value");
  AnswerCurator("tutorial_4_step_6_curator_value");
  ASSERT_TRUE(RunUntil([] { return ServerCompleted(4); }));
  EXPECT_TRUE(RunUntil([] { return !AbstractWindow::ContainsType<TutorPopUpMask>(); }));
  EXPECT_TRUE(BuildsController::OnlyMyBuilds.Find(bakery)->perksProduce.negative.front().opponentBuildId.IsSet());
}

TEST_F(FirstBuildingsE2E, APlayerKilledAfterHisFirstBuildingsResumesAtTheirActivation) {
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  PlayScenarioZero("Second Start");
  ASSERT_FALSE(HasFatalFailure());
  PlayScenariosOneAndTwo();
  ASSERT_FALSE(HasFatalFailure());

  Restart();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(HudShown());
  EXPECT_FALSE(PopUpIntro::Instance);
  EXPECT_FALSE(CameraHintShown()) << "scenario 1 is not shown again";
  EXPECT_EQ(MainMainHUD::GetMainHudCondition(), "Scenario_3_0");
  PlayScenarioThree();
}

}  // namespace
