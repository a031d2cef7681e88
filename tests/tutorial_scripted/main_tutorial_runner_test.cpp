// The scripted main tutorial's runner: the sign-in rule, one runner at a time, the stop for good and the
// skip-all button's stop of the script it waits on.
#include <gtest/gtest.h>

#include <vector>

#include "core/account/login_controller.h"
#include "engine/json/json_read.h"
#include "tests/tutorial_scripted/scripted_fixture.h"
#include "tutorial/pop_up_intro.h"
#include "tutorial/tutorial_skiper.h"
#include "tutorial_scripted/main_tutorial_runner.h"
#include "tutorial_scripted/soft_tutorial_controller.h"

namespace {

using test::ScriptedTransport;

// How the save body holds the record of id: "step" or "step completed"; "" without it.
std::string SavedOf(const std::string& body, int id) {
  // The list is copied out because the parsed document is a temporary that ends with this
  // statement. A record with Id 2, Step -1 and Completed true reads as "-1 completed" when 2 is
  // asked for.
  const eng::json::Document guide = eng::json::Parse(body).value()["guide"];
  for (const auto& record : guide)
    if (record.value("Id", -1) == id)
      return std::to_string(record.value("Step", 0)) + (record.value("Completed", false) ? " completed" : "");
  return "";
}

// A test sets the sign-in count, makes a runner and starts it, then steps frames and compares the
// runner's state with the saves the server received. The count must be set before the start,
// because it decides whether the scenarios are saved as completed or played.
class MainTutorialRunnerTest : public test::ScriptedTutorialTest {
 protected:
  // The reply is chosen in the constructor because SetUp reads it when it registers the server's
  // answer, and SetUp runs after construction.
  MainTutorialRunnerTest() { _saveReply = SkippedProfile(); }
  MainTutorialRunner* MakeRunner() {
    eng::GameObject* object = eng::GameObject::Create("ScriptedTutorial");
    object->AddComponent<SoftTutorialController>();
    return object->AddComponent<MainTutorialRunner>();
  }
  // Requests before index _firstSave are not counted, so the number covers what was sent from that
  // point on.
  size_t Saves() const { return _server.RequestsTo("/user/edit").size() - _firstSave; }
  // The server's list once ids 0 to 3 are saved completed.
  static std::string SkippedProfile() {
    std::string guide;
    // The comma goes before each entry except the first, which keeps the list valid JSON.
    for (int id = 0; id < 4; ++id)
      guide += std::string(id ? "," : "") + R"({"Id":)" + std::to_string(id) + R"(,"Step":-1,"Completed":true,"LastSaveTime":0})";
    return R"({"_id":"u1","token":"secret-token","guide":[)" + guide + "]}";
  }
};

// The two cases sit on either side of the limit. Six sign-ins send four saves, one for each
// scenario in id order, before the HUD shows; five send none, and the intro of scenario 0 appears.
TEST_F(MainTutorialRunnerTest, SixSigninsCompleteScenariosZeroToThreeBeforeAnythingShowsFiveWriteNothing) {
  struct Case {
    int signins;
    size_t before;  // saves sent when the main HUD first shows
    bool introShows;
  };
  const std::vector<Case> cases{
      {6, 4, false},
      {5, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signins);
    // The framework has already run SetUp once, so each case first takes that scene down and
    // builds a new one. The framework's own TearDown then closes the last case.
    TearDown();
    SetUp();
    LoginController::LoginResponse.data.signins.count = c.signins;
    MainTutorialRunner* runner = MakeRunner();
    runner->CheckTutorAndStart();
    // The limit of 200 frames turns a HUD that never comes into a failed assertion and not an
    // endless loop.
    for (int frame = 0; frame < 200 && !MainMainHUD::Instance; ++frame) {
      EXPECT_EQ(PopUpLayerController::CurrentPopUpsCount(), 0) << "nothing shows before the main HUD";
      Frames(1);
    }
    ASSERT_TRUE(MainMainHUD::Instance);
    EXPECT_EQ(Saves(), c.before);
    for (size_t i = 0; i < c.before; ++i) {
      const auto sent = _server.RequestsTo("/user/edit")[_firstSave + i];
      EXPECT_EQ(SavedOf(sent.body, static_cast<int>(i)), "-1 completed") << i;
    }
    for (int id = 0; id < 4; ++id) EXPECT_EQ(MainTutorialController::GetScenarioCompleted(id), !c.introShows) << id;
    Frames(30);
    EXPECT_EQ(static_cast<bool>(PopUpIntro::Instance), c.introShows);
    if (!c.introShows) {
      EXPECT_TRUE(runner->IsDone) << "each script ended at once";
      EXPECT_FALSE(runner->IsHeld());
      EXPECT_FALSE(MainMainHUD::GetMainHudCondition().has_value());
      EXPECT_TRUE(SoftTutorialController::Instance->IsPolling()) << "the soft tutorial follows";
    }
  }
}

// The server never answers a save.
class UnansweredRunnerTest : public MainTutorialRunnerTest {
 protected:
  // This runs after the base constructor, so the empty reply wins and SetUp registers an answer
  // that never arrives.
  UnansweredRunnerTest() { _saveReply.clear(); }
};

// With no reply, the runner stays at its first save, and a second run would show up as a second
// save. A stop after the start also bars the later start, while a stop before the first start has
// no effect on it.
TEST_F(UnansweredRunnerTest, OneRunnerAtATimeAndNoneAgainAfterAStop) {
  struct Case {
    const char* name;
    bool stopFirst;   // StopTutor before the first start
    bool stopAfter;   // StopTutor after the first start
    size_t saves;     // sent by the starts below
    bool running;
  };
  const std::vector<Case> cases{
      {"started twice", false, false, 1, true},
      {"stopped, then started", false, true, 1, false},
      {"stopped before any start", true, false, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Six sign-ins make a save the first thing the runner does, so it has something to wait on.
    LoginController::LoginResponse.data.signins.count = 6;
    MainTutorialRunner* runner = MakeRunner();
    if (c.stopFirst) runner->StopRunner();
    runner->CheckTutorAndStart();
    Frames(2);
    if (c.stopAfter) runner->StopRunner();
    runner->CheckTutorAndStart();
    Frames(5);
    EXPECT_EQ(Saves(), c.saves) << "the first save waits for its reply";
    EXPECT_EQ(runner->IsRunning(), c.running);
    // The hold stays on in all three cases, including the one where the runner was stopped.
    EXPECT_TRUE(runner->IsHeld());
  }
}

// The skip's list is kept locally until the server answers.
TEST_F(UnansweredRunnerTest, TheSkipButtonStopsTheScriptWaitingOnAPopUpAndNothingOfItFollows) {
  // One sign-in is below the limit of six, so scenario 0 is played and waits on its intro.
  LoginController::LoginResponse.data.signins.count = 1;
  MainTutorialRunner* runner = MakeRunner();
  runner->CheckTutorAndStart();
  for (int frame = 0; frame < 200 && !PopUpIntro::Instance; ++frame) Frames(1);
  ASSERT_TRUE(PopUpIntro::Instance) << "scenario 0 waits on the intro";
  ASSERT_TRUE(runner->IsRunning());

  // No frame passes between the skip and the two checks after it, so the runner and the soft
  // tutorial must both stop within the call.
  _host->gameObject()->AddComponent<TutorialSkiper>()->SkipTutor();
  EXPECT_FALSE(runner->IsRunning());
  EXPECT_FALSE(SoftTutorialController::Instance->IsPolling());
  // Counted after the skip's own requests, so any growth over the next 120 frames would come from
  // the stopped script.
  const size_t afterSkip = _server.RequestsTo("/user/edit").size();
  Frames(120);
  EXPECT_FALSE(PopUpIntro::Instance);
  EXPECT_FALSE(TutorPopUpCurator::Instance) << "no curator message of the stopped script";
  EXPECT_EQ(_server.RequestsTo("/user/edit").size(), afterSkip) << "no later save undoes the skip";
  for (int id = 0; id < 4; ++id) EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(id)) << id;
  // The skip stops the runner for good, so a new start must leave it idle.
  runner->CheckTutorAndStart();
  Frames(10);
  EXPECT_FALSE(runner->IsRunning());
}

}  // namespace
