// A player past the onboarding against the local game server: at level 2 the quests lesson gives him its
// building quest and leads him into the quest window, its step kept on the server; the alliance help of a
// quest card leads him, tap by tap, to a link between two of his buildings that the server then holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/builds_controller.h"
#include "hud/main_perking_hud.h"
#include "hud/perking_hud_perk_unit.h"
#include "hud/pop_up_create_alliance_dialog.h"
#include "hud/screen_space_marker.h"
#include "hud/second_perking_ui.h"
#include "tests/onboarding_e2e/onboarding_e2e_fixture.h"
#include "tutorial/counting_quests.h"
#include "tutorial/daily_quest_controller.h"
#include "tutorial/helper_controller.h"
#include "tutorial/quest_unit.h"
#include "tutorial/second_quest_ui.h"
#include "tutorial/tutor_pop_up_mask.h"
#include "world/building_marker.h"
#include "world/cam_mover.h"

namespace {

using eng::ui::UiDriver;
using namespace std::chrono_literals;

// Plays two lessons for a prepared player against the local game server, with real waiting times
// instead of scripted replies. Each test creates the player, and where needed his buildings,
// through the server's control calls before StartUp, so that the client loads them at login. It
// then clicks through the windows as the hand leads, waiting for a window, a log line or the hand
// before each next step. The results are read back from the server, so a change that only the
// client knows does not pass.
const char* const kMill = "b9016364-86ba-4124-9ef8-eea0eb3239ee";
const char* const kBakery = "622eb3dd-c69f-4158-9749-b6e6bd2801ad";

class FeatureHintsE2E : public test::OnboardingE2E {
 protected:
  void TearDown() override {
    // Clears the static register of markers before the base fixture takes the world down.
    ScreenSpaceMarker::ResetForTests();
    OnboardingE2E::TearDown();
  }
  // The device's player at level 2 with these scenarios completed; his id.
  static std::string MakePlayer(const std::vector<int>& completed) {
    eng::json::Document guide = eng::json::Document::array();
    // The listed scenarios are stored as completed, so the client does not offer them again. Which
    // ones are left out decides the lesson a test gets.
    for (int id : completed) guide.push_back({{"Id", id}, {"Step", 100}, {"Completed", true}, {"LastSaveTime", 0}});
    auto made = Server().Control("/_control/players", {{"login", LoginController::DeviceLogin()},
                                                       {"password", LoginController::DevicePassword()},
                                                       {"level", 2}, {"balance", 5000}, {"street", true}, {"guide", guide}});
    // A refused request is reported with the server's whole reply. The test goes on, and an empty
    // id comes back if the profile has none.
    EXPECT_EQ(made.value("status", ""), "ok") << made.dump();
    return made["data"]["profile"].value("_id", std::string());
  }
  // Creates a building on the server at x = 1 and the given y, and returns its id. Two buildings
  // of one test need different y values to stand apart.
  static std::string Place(const std::string& owner, const char* type, int y) {
    auto placed = Server().Control("/_control/builds", {{"owner", owner}, {"typeId", type}, {"position", {{"x", 1}, {"y", y}}}});
    EXPECT_EQ(placed.value("status", ""), "ok") << placed.dump();
    return placed["data"].value("_id", std::string());
  }
  // The hand is shown in this frame or the next.
  static bool HandShown() {
    // Looks for any active figure of the hand, skipping empty entries. It tells that the hand is
    // shown, not where it points.
    return RunUntil([] {
      if (!HelperController::Instance) return false;
      for (const auto& figure : HelperController::Instance->_gestures)
        if (figure && figure->gameObject()->activeSelf()) return true;
      return false;
    }, 15s);
  }
  // Null when the building has no point, the point has no marker or no screen marker is registered
  // under its key, so it can be polled while the map is still loading.
  static ScreenSpaceMarker* MarkerOf(const std::string& buildId) {
    BuildPoint* point = BuildPoint::GetBuildPointByBuildInstanceId(buildId);
    return point && point->GetBuildingMarker() ? ScreenSpaceMarker::GetKeyedMarker(point->GetBuildingMarker()->GetKey()) : nullptr;
  }
  // The server's supplier of the building's first need; empty without one.
  static std::string ServerSupplier(const std::string& buildId) {
    const eng::json::Document reply = Server().Control("/build/list", {{"token", _token}, {"owner", true}});
    for (const auto& build : reply["data"]["builds"])
      if (build.value("_id", std::string()) == buildId) {
        const auto& needs = build["perksProduce"]["negative"];
        // No needs, a missing field and a field that is not a string all mean that there is no
        // supplier.
        if (needs.empty() || !needs[0].contains("opponentBuildId") || !needs[0]["opponentBuildId"].is_string()) return "";
        return needs[0]["opponentBuildId"].get<std::string>();
      }
    return "";
  }
  // Opens the quest window through the main HUD's button and returns it, or null if it does not
  // open, which the callers check.
  static SecondQuestUI* OpenQuests() {
    EXPECT_TRUE(HudShown());
    EXPECT_TRUE(UiDriver::Click(MainMainHUD::Instance->GetQuestsButton()->gameObject()));
    return Opened(SecondQuestUI::Instance);
  }
};

TEST_F(FeatureHintsE2E, AtLevelTwoTheQuestsLessonGivesItsBuildingQuestAndLeadsIntoTheQuestWindow) {
  // Scenarios 0 to 4 are done and 18 is not, so the quests lesson is free to start at level 2.
  MakePlayer({0, 1, 2, 3, 4});
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(HudShown());
  AnswerCurator("tutorial_18_1_curator_value");
  ASSERT_FALSE(HasFatalFailure());
  // The step is read from the server, so the save has arrived there and is not just noted in the
  // client.
  ASSERT_TRUE(RunUntil([] { return ServerStep(18) == 1; }));
  // The cast gives null for any other kind of quest, and the check after it stops the test before
  // the fields are read.
  const auto* quest = dynamic_cast<const BuildingQuest*>((*DailyQuestController::GetAbstractQuests())[0].get());
  ASSERT_NE(quest, nullptr) << "its building quest in the first slot";
  EXPECT_EQ(quest->TargetBuilds, 8);
  EXPECT_FALSE(quest->Rerollable);
  ASSERT_TRUE(HandShown()) << "on the quests button";

  Wait(600ms);  // the message has faded out
  SecondQuestUI* window = OpenQuests();
  ASSERT_NE(window, nullptr);
  // Opening the window is what completes the lesson, and again the server is asked.
  ASSERT_TRUE(RunUntil([] { return ServerCompleted(18); }));
  QuestUnit* card = window->GetUnit(0);
  ASSERT_NE(card, nullptr);
  // Nothing has been counted yet, and the 8 is the TargetBuilds checked above.
  EXPECT_EQ(card->_countTextArea->text(), "0/8");
  ASSERT_TRUE(RunUntil([] { return AbstractWindow::ContainsType<TutorPopUpMask>(); })) << "the first card framed";
  EXPECT_TRUE(HandShown()) << "on the card's help button";
}

TEST_F(FeatureHintsE2E, TheAllianceHelpOfAQuestCardLeadsToALinkThatTheServerHolds) {
  // Beyond the onboarding the ids 13, 14, 17, 18 and 19 are completed too, so these lessons do not
  // come between the taps of the card's hint.
  const std::string me = MakePlayer({0, 1, 2, 3, 4, 13, 14, 17, 18, 19});
  const std::string mill = Place(me, kMill, 1);
  const std::string bakery = Place(me, kBakery, 2);
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(HudShown());
  // Both buildings have to be on the map before the help is asked for, since the hint looks for
  // one in the scene.
  ASSERT_TRUE(RunUntil([&] {
    return BuildPoint::GetBuildPointByBuildInstanceId(bakery) && BuildPoint::GetBuildPointByBuildInstanceId(mill);
  }, 15s));
  // Makes sure that the link found at the end was created by this test.
  EXPECT_EQ(ServerSupplier(bakery), "");
  Wait(2s);  // the splash screen has faded out
  ASSERT_TRUE(DailyQuestController::Instance);
  // The function returns the lower bound it is given, so the quest's target does not depend on
  // chance. The quest goes into slot 0, the card used below.
  DailyQuestController::Instance->SetQuestManually(
      DailyQuestController::MakeQuest(AbstractQuest::QuestType::AllianceMineCreate, 2, [](int min, int) { return min; }), 0);

  SecondQuestUI* window = OpenQuests();
  ASSERT_NE(window, nullptr);
  eng::ui::Button* help = window->GetUnit(0)->GetHelpButton();
  ASSERT_TRUE(help->gameObject()->activeInHierarchy());
  // Starts right before the click, so the log lines waited for below can only come from this run
  // of the hint.
  eng::LogCapture log;
  ASSERT_TRUE(UiDriver::Click(help->gameObject()));
  ASSERT_TRUE(HudShown());
  ASSERT_TRUE(HandShown()) << "a long press on the bakery";
  EXPECT_TRUE(log.Contains("Tutorial HelpForCreateAllianceWithMe started"));
  ASSERT_TRUE(log.Contains("Have goal, marker build on scene"));

  // He taps the bakery, its need, the mill's offer and the create button, each once the hand is there.
  CamMover::Instance->GoToPoint(BuildPoint::GetBuildPointByBuildInstanceId(bakery)->transform()->position());
  // The camera needs time to arrive. A click makes sense only once the marker exists and is no
  // longer culled, and MarkerOf is asked anew in each round.
  ASSERT_TRUE(RunUntil([&] { return MarkerOf(bakery) && !MarkerOf(bakery)->IsCulled(); }, 10s));
  ASSERT_TRUE(UiDriver::Click(MarkerOf(bakery)->_button->gameObject()));
  MainPerkingHUD* panel = Opened(MainPerkingHUD::Instance);
  ASSERT_NE(panel, nullptr);
  // Waits for the hint to notice the panel, not just for the panel to open, before the next place
  // of the hand is checked.
  ASSERT_TRUE(RunUntil([&log] { return log.Contains("PerkingHud opened"); }));
  ASSERT_TRUE(HandShown()) << "on the need area";
  // Clicks the first row that is a need and stops. Without such a row the needs window does not
  // open and the check below ends the test.
  for (const auto& row : panel->GetAllPerks())
    if (row && !row->IsPositive()) {
      ASSERT_TRUE(UiDriver::Click(row->GetPerkButton()->gameObject()));
      break;
    }
  SecondPerkingUI* needs = Opened(SecondPerkingUI::Instance);
  ASSERT_NE(needs, nullptr);
  // The offers arrive after the window has opened, so the area is polled until there is one to
  // tap.
  ASSERT_TRUE(RunUntil([needs] { return needs->GetPerkingArea(true, false) != nullptr; }));
  Wait(1200ms);  // the hint takes a second to follow
  ASSERT_TRUE(HandShown()) << "on the mill's offer";
  ASSERT_TRUE(UiDriver::Click(needs->GetPerkingArea(true, false)));
  PopUpCreateAllianceDialog* dialog = Opened(PopUpCreateAllianceDialog::Instance);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(RunUntil([&log] { return log.Contains("PopUpCreateAllianceDialog opened"); }));
  ASSERT_TRUE(HandShown()) << "on the create button";
  ASSERT_TRUE(UiDriver::Click(dialog->GetAllianceButton()->gameObject()));
  // The client reports the new alliance first. The check of the server below may need a little
  // longer and is polled on its own.
  ASSERT_TRUE(RunUntil([&log] { return log.Contains("Smth changed, allianceCreated= True"); }));
  EXPECT_FALSE(log.Contains("Tutorial CreateAllianceTutorial started")) << "the card's hint led all the way";
  // Compares with the mill's id, so a link to some other supplier would not do.
  ASSERT_TRUE(RunUntil([&] { return ServerSupplier(bakery) == mill; })) << "the server holds the link";
}

}  // namespace
