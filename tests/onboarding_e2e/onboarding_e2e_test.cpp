// A new player's first start against the local game server: the intro slides and the first onboarding
// scenario with its three profile dialogs, each step kept on the server over a restart, and the skip button.
#include <gtest/gtest.h>

#include "tests/onboarding_e2e/onboarding_e2e_fixture.h"
#include "tutorial/tutorial_machine.h"

namespace {

using eng::json::Document;
using eng::ui::UiDriver;
using namespace std::chrono_literals;

using test::OnboardingE2E;

// Each answer is followed by a wait for its step number, because a save reaches the server some
// frames after the tap. ServerStep gives 0 while the server has no record of the scenario, so the
// first wait for 1 also proves that the record was made.
TEST_F(OnboardingE2E, ANewPlayerSeesTheIntroAndNamesPaintsAndPicturesHisCompanyStepByStepOnTheServer) {
  StartUp();
  // A failed ASSERT inside a helper returns from that helper alone, so the test itself must stop
  // here before it taps on a screen that never came.
  ASSERT_FALSE(HasFatalFailure());
  PageThroughTheIntro();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return ServerStep(0) == 1; }));

  AnswerCurator("tutorial_0_step_1_curator_value");
  ASSERT_TRUE(RunUntil([] { return ServerStep(0) == 2; }));
  AnswerCurator("tutorial_0_step_2_curator_value");
  ChooseName("Northwind");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return ServerStep(0) == 3; }));
  EXPECT_EQ(ServerProfile()["data"].value("name", ""), "Northwind");

  AnswerCurator("tutorial_0_step_3_curator_value");
  ChooseColour(4);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return ServerStep(0) == 4; }));
  // The value is the index given to ChooseColour. The default of 0 differs from it, so a
  // preference that was never written fails here.
  EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerTeamColor", 0), 4) << "the street colour is the device's";

  AnswerCurator("tutorial_0_step_4_curator_value");
  ChoosePicture(3);
  ASSERT_FALSE(HasFatalFailure());

  // Step and Completed are read from one reply, so both belong to the same saved state; ServerStep
  // and ServerCompleted would each ask the server anew.
  ASSERT_TRUE(RunUntil([] {
    auto record = ServerRecord(0);
    return record && record->value("Step", -1) == 5 && record->value("Completed", false);
  }));
  EXPECT_EQ(ServerProfile()["data"].value("logo", -1), 3);
  EXPECT_TRUE(MainMainHUD::Instance);
  EXPECT_TRUE(CameraHintShown()) << "scenario 1 follows at once";

  Restart();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(PopUpIntro::Instance);
  EXPECT_TRUE(CameraHintShown()) << "only scenario 1 is left to do";
}

TEST_F(OnboardingE2E, APlayerWhoLeftHalfWayGoesOnAtTheStepSavedOnTheServer) {
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  PageThroughTheIntro();
  ASSERT_FALSE(HasFatalFailure());
  AnswerCurator("tutorial_0_step_1_curator_value");
  AnswerCurator("tutorial_0_step_2_curator_value");
  ChooseName("Halfway");
  ASSERT_FALSE(HasFatalFailure());
  // The restart must not come before this save, or the player would resume at an earlier step than
  // the one checked below.
  ASSERT_TRUE(RunUntil([] { return ServerStep(0) == 3; }));
  // Gone in the middle of the colour step's message.
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(TutorPopUpCurator::Instance); }, 15s));

  Restart();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(ServerStep(0), 3);
  AnswerCurator("tutorial_0_step_3_curator_value");
  EXPECT_TRUE(Opened(PopUpColorPickingDialog::Instance)) << "the colour step, without the intro again";
  EXPECT_FALSE(PopUpIntro::Instance);
}

TEST_F(OnboardingE2E, TheSkipButtonCompletesEveryScenarioOnTheServerAndNothingMoreShows) {
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(PopUpIntro::Instance); }, 10s));
  eng::GameObject* skip = UiDriver::Find(eng::GameObject::Find("TutorialSkip"), "SkipTutorial");
  ASSERT_NE(skip, nullptr);
  ASSERT_TRUE(RunUntil([skip] { return skip->activeInHierarchy(); }));
  ASSERT_TRUE(UiDriver::Click(skip));

  // The list is polled until it has all 20 records, then fetched again below, since the polled
  // copy lives only inside the lambda.
  ASSERT_TRUE(RunUntil([] {
    const Document guide = ServerProfile()["data"]["guide"];
    return guide.size() == 20;
  }));
  const Document guide = ServerProfile()["data"]["guide"];
  // The position in the list must equal the scenario's Id, so a duplicate or a gap fails even
  // though the size is right.
  for (int id = 0; id < 20; ++id) {
    EXPECT_EQ(guide[static_cast<size_t>(id)].value("Id", -1), id);
    EXPECT_EQ(guide[static_cast<size_t>(id)].value("Step", -1), 100);
    EXPECT_TRUE(guide[static_cast<size_t>(id)].value("Completed", false));
  }
  NothingShows();
  EXPECT_TRUE(MainMainHUD::Instance);
  // The pointer is last used here, before the restart reloads the scene it belongs to.
  EXPECT_FALSE(skip->activeInHierarchy());

  Restart();
  ASSERT_FALSE(HasFatalFailure());
  NothingShows();
  EXPECT_EQ(ServerProfile()["data"]["guide"].size(), 20u);
}

}  // namespace
