// The first onboarding scenario: what a player sees from the step he has stored on, the saves, the premium
// shop's lock, and waits on replies that never come.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/account/main_tutorial_controller.h"
#include "core/util/permissions.h"
#include "engine/core/log.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "hud/main_main_hud.h"
#include "tests/onboarding/onboarding_fixture.h"
#include "tutorial/pop_up_intro.h"
#include "tutorial/scenario_no_zero.h"
#include "tutorial/tutor_pop_up_curator.h"

namespace {

using test::ScriptedTransport;
using eng::ui::UiDriver;

// Names of the dialogs the scenario opens in turn, as the window lookup and the expected sequences
// spell them.
const char* const kDialogs[] = {"ChangeNamePopUp", "ColorPickingDialog", "ProfilePicChangeDialog"};

// Store() sets where the player left off, Start() brings the scenario up, PlayThrough() acts as
// the player and notes what appeared, and SavedSteps() reads from the requests what was saved.
// What was seen and what was saved are compared separately, so a step shown but not saved fails
// too.
class ScenarioNoZeroTest : public test::OnboardingTest {
 protected:
  void SetUp() override {
    OnboardingTest::SetUp();
    _server.Answer("/user/edit", ScriptedTransport::Ok(R"({"_id":"u1","token":"secret-token"})"));
  }
  // Replaces the whole guide with a single record for scenario 0. A test that skips this call
  // plays as someone without a record.
  static void Store(int step, bool completed) {
    LoginController::LoginResponse.data.guide = {{eng::json::ToJson(MainTutorialController::TutorScenario{0, step, completed, 0})}};
  }
  ScenarioNoZero* Start() {
    TutorialMachine* machine = MakeMachine();
    ScenarioNoZero* scenario = AddUnit<ScenarioNoZero>(machine, "ScenarioNoZero");
    // Counted before start-up finishes, so that a save sent in the first frames of this case still
    // belongs to it.
    _sentBefore = _server.RequestsTo("/user/edit").size();
    FinishStartUp();
    for (int frame = 0; frame < 5 && !scenario->IsRunNow(); ++frame) Frames(1);
    return scenario;
  }
  // Plays as a player would until the scenario ends, naming each overlay and dialog as it appears: the intro's
  // next button pressed until it closes, the curator's message ("curator:" + its text key) answered with OK,
  // each dialog closed.
  static std::vector<std::string> PlayThrough(ScenarioNoZero* scenario) {
    std::vector<std::string> seen;
    // The frame limit ends the loop when the scenario gets stuck; the caller then finds it still
    // running and the list cut short.
    for (int frame = 0; frame < 3000 && scenario->IsRunNow(); ++frame) {
      if (PopUpIntro* intro = PopUpIntro::Instance.get()) {
        seen.push_back("intro");
        while (PopUpIntro::Instance) {
          Frames(150);
          UiDriver::Click(intro->_nextButton->gameObject());
        }
      }
      if (TutorPopUpCurator* curator = TutorPopUpCurator::Instance.get()) {
        Frames(30);  // past the fade-in
        const std::string text = curator->_messageTextArea->text();
        // The shown text is matched against the localized text of each step. A message that
        // matches none adds no entry but is still answered, so it shows up as a gap in the list
        // and not as a standstill.
        for (int step = 1; step <= 4; ++step) {
          const std::string key = "tutorial_0_step_" + std::to_string(step) + "_curator_value";
          if (text == eng::Localization::Get(key)) seen.push_back("curator:" + key);
        }
        UiDriver::Click(curator->GetOkButton()->gameObject());
      }
      // The dialog is just hidden, with nothing chosen in it, and the scenario has to go on from
      // that.
      for (const char* name : kDialogs) {
        AbstractWindow* dialog = nullptr;
        if (AbstractWindow::GetWindowByName(name, dialog)) {
          seen.push_back(name);
          dialog->Hide();
        }
      }
      Frames(1);
    }
    return seen;
  }
  std::vector<int> SavedSteps() const {
    std::vector<int> steps;
    const auto sent = _server.RequestsTo("/user/edit");
    for (size_t i = _sentBefore; i < sent.size(); ++i) {
      // Held by value, because the parsed document is a temporary that is gone after this
      // statement.
      const eng::json::Document guide = eng::json::Parse(sent[i].body).value()["guide"];
      // A request carries a list of records, so the one of scenario 0 is picked out. The default
      // of -1 makes a record without an id fall through, while a missing step would show up as -1
      // in the result.
      for (const auto& record : guide)
        if (record.value("Id", -1) == 0) steps.push_back(record.value("Step", -1));
    }
    return steps;
  }

  size_t _sentBefore = 0;  // requests of earlier cases
};

TEST_F(ScenarioNoZeroTest, APlayerGoesOnFromTheStepHeHasStored) {
  struct Case {
    int stored;  // -1: no record
    std::vector<std::string> seen;
    std::vector<int> saved;
  };
  // The full course, which the cases below cut from the front: a player who comes back sees the
  // tail that starts at his step.
  const std::vector<std::string> all{"intro",
                                     "curator:tutorial_0_step_1_curator_value",
                                     "curator:tutorial_0_step_2_curator_value",
                                     "ChangeNamePopUp",
                                     "curator:tutorial_0_step_3_curator_value",
                                     "ColorPickingDialog",
                                     "curator:tutorial_0_step_4_curator_value",
                                     "ProfilePicChangeDialog"};
  // Step 1 is saved after the intro, 2 after the first message, and 3, 4 and 5 each after a
  // message and its dialog. With 3 stored, the first four entries are therefore behind the player,
  // so the list starts at begin() + 4 and just 4 and 5 are saved.
  const std::vector<Case> cases{
      {-1, all, {1, 2, 3, 4, 5}},
      {1, {all.begin() + 1, all.end()}, {2, 3, 4, 5}},
      {3, {all.begin() + 4, all.end()}, {4, 5}},
      {4, {"curator:tutorial_0_step_4_curator_value", "ProfilePicChangeDialog"}, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    TearDown();
    SetUp();
    if (c.stored >= 0) Store(c.stored, false);
    ScenarioNoZero* scenario = Start();
    ASSERT_TRUE(scenario->IsRunNow());
    // The lock and the HUD condition are checked before PlayThrough(), since they hold while the
    // scenario runs; the shop is checked again after the end.
    EXPECT_FALSE(Permissions::HavePermission(PermissionType::PremiumShop)) << "no shop while it runs";
    EXPECT_EQ(MainMainHUD::GetMainHudCondition(), "Scenario_0");
    EXPECT_EQ(PlayThrough(scenario), c.seen);
    EXPECT_FALSE(scenario->IsRunNow());
    EXPECT_EQ(SavedSteps(), c.saved);
    // This record comes from the local list, while SavedSteps() read the requests; both have to
    // agree on the end.
    auto record = MainTutorialController::GetTutorScenarioById(0);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Step, 5);
    EXPECT_TRUE(record->Completed);
    EXPECT_TRUE(Permissions::HavePermission(PermissionType::PremiumShop)) << "the shop is back after a success";
  }
}

TEST_F(ScenarioNoZeroTest, ACompletedScenarioNeverStartsAndSinksToTheEnd) {
  Store(5, true);
  // Start() uses up its five frames here, as the scenario never begins to run, and ten more follow
  // to rule out a late start.
  ScenarioNoZero* scenario = Start();
  Frames(10);
  EXPECT_FALSE(scenario->IsRunNow());
  // The lowered priority puts a finished scenario behind the others.
  EXPECT_EQ(scenario->GetPriority(), -1);
  EXPECT_FALSE(PopUpIntro::Instance);
  EXPECT_TRUE(_server.RequestsTo("/user/edit").empty());
}

// Pairs a way for the server to fail with the log line it must leave. The name becomes the suffix
// of the test's name, so it has to be unique and made of letters, digits or underscores.
struct SaveReplyCase {
  const char* name;
  ScriptedTransport::Reply reply;
  const char* logged;
};

// Each case on a server of its own.
class SaveReplyTest : public test::OnboardingTest, public ::testing::WithParamInterface<SaveReplyCase> {};

// A save must not block the player: a refusal lets him go on at once, and silence holds him up no
// longer than the timeout. In both cases the second message comes up and the scenario keeps
// running.
TEST_P(SaveReplyTest, TheNextStepFollowsASaveThatIsRefusedOrNotAnsweredWithinTheTimeout) {
  const SaveReplyCase& c = GetParam();
  _server.Answer("/user/edit", c.reply);
  // With step 1 stored the intro is skipped, so the first thing to answer is a message, and its OK
  // button triggers the save of step 2.
  LoginController::LoginResponse.data.guide = {{eng::json::ToJson(MainTutorialController::TutorScenario{0, 1, false, 0})}};
  TutorialMachine* machine = MakeMachine();
  ScenarioNoZero* scenario = AddUnit<ScenarioNoZero>(machine, "ScenarioNoZero");
  FinishStartUp();
  Frames(4);
  ASSERT_TRUE(TutorPopUpCurator::Instance);
  Frames(30);
  // The capture starts before the click, so it holds whatever the save logs.
  eng::LogCapture log;
  ASSERT_TRUE(UiDriver::Click(TutorPopUpCurator::Instance->GetOkButton()->gameObject()));
  Frames(80, 0.1);  // 8 s: still waiting unless answered
  // Of the three cases just the refusal is a real answer, so after 8 s its next message is already
  // up while the other two still show none. The comparison through std::string is by content, not
  // by pointer.
  const bool answered = std::string(c.logged) == "Cannot save tutorProgress";
  EXPECT_EQ(static_cast<bool>(TutorPopUpCurator::Instance), answered);
  // Another 3 s make 11 in all, so the two silent cases have run into the timeout as well.
  Frames(30, 0.1);  // past the 10 s bound
  EXPECT_TRUE(log.Contains(c.logged));
  EXPECT_TRUE(scenario->IsRunNow());
  ASSERT_TRUE(TutorPopUpCurator::Instance);
  EXPECT_EQ(TutorPopUpCurator::Instance->_messageTextArea->text(), eng::Localization::Get("tutorial_0_step_2_curator_value"));
  EXPECT_EQ(MainTutorialController::GetScenarioStep(0), 2) << "the local list holds the save";
}

// A request lost to the network is expected to log the same line as one never answered: the
// scenario sees no reply in either case and waits out the full time.
INSTANTIATE_TEST_SUITE_P(
    Replies, SaveReplyTest,
    ::testing::Values(SaveReplyCase{"NeverAnswered", ScriptedTransport::Never(), "Tutorial: no answer to the save of step 2, going on"},
                      SaveReplyCase{"LostToTheNetwork", ScriptedTransport::NoResponse(), "Tutorial: no answer to the save of step 2, going on"},
                      SaveReplyCase{"Refused", ScriptedTransport::Error("busy"), "Cannot save tutorProgress"}),
    [](const ::testing::TestParamInfo<SaveReplyCase>& info) { return std::string(info.param.name); });

}  // namespace
