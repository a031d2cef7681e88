/*
 * Covers how tutorial progress is read from the guide list in LoginResponse, changed locally and
 * saved through /user/edit. A save alters the local list at once and sends it whole; the reply
 * then brings the server's list back. The later tests fix which list wins when the two disagree: a
 * local record outlasts incoming profiles while its save is unanswered, and gives way after an
 * answer, a failure, a new sign-in or a replacement of the whole list.
 */
#include <gtest/gtest.h>

#include "core/account/login_controller.h"
#include "core/account/main_tutorial_controller.h"
#include "core/account/network_controller.h"
#include "engine/json/json_read.h"
#include "tests/account/account_fixture.h"

namespace {

using test::ScriptedTransport;
using Scenario = MainTutorialController::TutorScenario;

class TutorialProgressTest : public test::AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    LoginController::LoginResponse.data.token = "secret-token";
  }
  // Writes the elements straight into the stored profile, without the merging that
  // SetLoginResponse does. They are wrapped as they come, so a list may hold things that are no
  // scenario record.
  static void SetGuide(const std::string& json) {
    auto& guide = LoginController::LoginResponse.data.guide;
    guide.clear();
    eng::json::Document list = eng::json::Parse(json).value();
    for (const auto& element : list) guide.push_back({element});
  }
  // Returns the guide list of the save at the given index, counting from 0, or null if fewer were
  // sent.
  eng::json::Document SentGuide(size_t index = 0) {
    auto sent = _server.RequestsTo("/user/edit");
    return sent.size() > index ? eng::json::Parse(sent[index].body).value()["guide"] : nullptr;
  }
};

TEST_F(TutorialProgressTest, WithoutAListNothingIsDone) {
  EXPECT_FALSE(MainTutorialController::GetScenarioCompleted(0));
  EXPECT_EQ(MainTutorialController::GetScenarioStep(0), 0);
  EXPECT_EQ(MainTutorialController::GetScenarioLastSaveTime(), 0);
  EXPECT_TRUE(MainTutorialController::GetAllTutorScenariosByResponceId().empty());
}

TEST_F(TutorialProgressTest, ElementsThatAreNoRecordAreSkippedAndSentBackUnchanged) {
  // Element 0 is no object and element 2 has a text id. Both still take up a place in the result,
  // as empty entries, so positions match the raw list. Id 2 occurs twice, and the record with Step
  // 1 counts because it comes first.
  SetGuide(R"([7, {"Id":2,"Step":1}, {"Id":"x"}, {"Id":2,"Step":5,"Completed":true}])");
  auto all = MainTutorialController::GetAllTutorScenariosByResponceId();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_FALSE(all[0]);
  EXPECT_FALSE(all[2]);
  EXPECT_EQ(MainTutorialController::GetScenarioStep(2), 1) << "the first record of an id is read";
  EXPECT_FALSE(MainTutorialController::GetScenarioCompleted(2));
  Scenario found;
  // Receives the position in the raw list, which is 1 here because the 7 before the record is
  // counted too, and -1 when the id is not found.
  int index = 0;
  EXPECT_TRUE(MainTutorialController::GetTutorScenarioById(2, found, index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(MainTutorialController::GetTutorScenarioById(9, found, index));
  EXPECT_EQ(index, -1);

  _server.Answer("/user/edit", ScriptedTransport::Ok(test::ProfileData()));
  // Replaces the element at index 1 alone. The other three go back as they came, including the
  // second record of id 2, while the saved record is written with all four members.
  MainTutorialController::SetTutorScenario({2, 3, false, 0}, {}, {});
  EXPECT_EQ(SentGuide().dump(),
            R"([7,{"Id":2,"Step":3,"Completed":false,"LastSaveTime":0},{"Id":"x"},{"Id":2,"Step":5,"Completed":true}])");
}

TEST_F(TutorialProgressTest, ASaveReplacesInPlaceOrAppendsAndIsSeenAtOnce) {
  SetGuide(R"([{"Id":3,"Step":1,"Completed":false,"LastSaveTime":0}, {"Id":4,"Step":1}])");
  // With no reply coming, whatever the test reads afterwards is the local change.
  _server.Answer("/user/edit", ScriptedTransport::Never());
  MainTutorialController::SetTutorScenario({3, 2, false, 0}, {}, {});
  EXPECT_EQ(MainTutorialController::GetScenarioStep(3), 2) << "before the reply";
  // Id 9 is not in the list, so it is appended after 3 and 4 and the size grows to 3.
  MainTutorialController::SetTutorScenario({9, 1, false, 0}, {}, {});
  auto all = MainTutorialController::GetAllTutorScenariosByResponceId();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->Id, 3);
  EXPECT_EQ(all[2]->Id, 9);
  EXPECT_EQ(SentGuide(0)[0]["Step"], 2);
}

TEST_F(TutorialProgressTest, SetScenarioStepStampsTheServerTimeAndEndsWithTheReply) {
  LoginController::SetLoginResponse(LoginController::LoginResponse);
  LoginController::LoginResponse.timestamp = 5000;
  _server.Answer("/user/edit", ScriptedTransport::Ok(
                                   test::ProfileData(R"("guide":[{"Id":3,"Step":2,"Completed":true,"LastSaveTime":5000}])"),
                                   5001, 2));
  eng::LogCapture log;
  // The coroutine runs up to its first wait inside StartCoroutine, so the request can be read on
  // the next line without a frame.
  eng::TaskHandle save = NetworkController::Instance->StartCoroutine(MainTutorialController::SetScenarioStep(3, 2, true));
  EXPECT_EQ(SentGuide()[0].dump(), R"({"Id":3,"Step":2,"Completed":true,"LastSaveTime":5000})");
  // The reply takes 2 frames: the save is still waiting after one and has ended after three.
  Frames(1);
  EXPECT_TRUE(save.IsRunning());
  Frames(2);
  EXPECT_FALSE(save.IsRunning());
  EXPECT_TRUE(log.Contains("Analytics event Tutorial_Scenario_3_Step_2"));
  EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(3));
  EXPECT_EQ(MainTutorialController::GetScenarioLastSaveTime(), 5000);
}

TEST_F(TutorialProgressTest, ARefusedSaveKeepsTheLocalRecordLogsAndEnds) {
  _server.Answer("/user/edit", ScriptedTransport::Error("guide must be a list"));
  eng::LogCapture log;
  eng::TaskHandle save = NetworkController::Instance->StartCoroutine(MainTutorialController::SetScenarioStep(0, 1, false));
  Frames(3);
  // The coroutine must end on a refusal too, or a tutorial waiting for it would hang. The event is
  // sent and the local step kept all the same.
  EXPECT_FALSE(save.IsRunning());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Cannot save tutorProgress"));
  EXPECT_TRUE(log.Contains("Analytics event Tutorial_Scenario_0_Step_1"));
  EXPECT_EQ(MainTutorialController::GetScenarioStep(0), 1);
}

TEST_F(TutorialProgressTest, AStepZeroSaveSendsNoEvent) {
  _server.Answer("/user/edit", ScriptedTransport::Ok(test::ProfileData()));
  eng::LogCapture log;
  NetworkController::Instance->StartCoroutine(MainTutorialController::SetScenarioStep(5, 0, false));
  Frames(3);
  // Searching for the prefix catches an event of whatever id or step.
  EXPECT_FALSE(log.Contains("Tutorial_Scenario_"));
}

TEST_F(TutorialProgressTest, ASaveWhoseCallerWasStoppedStillTakesTheReply) {
  _server.Answer("/user/edit", ScriptedTransport::Ok(test::ProfileData(R"("guide":[{"Id":1,"Step":1}])"), 1000, 2));
  // The coroutine belongs to this separate component, so destroying its object stops the waiting
  // caller while NetworkController lives on. The reply, 2 frames away, is still outstanding at
  // that point.
  auto* caller = eng::GameObject::Create("Caller")->AddComponent<eng::Component>();
  caller->StartCoroutine(MainTutorialController::SetScenarioStep(1, 1, false));
  eng::Destroy(caller->gameObject());
  Frames(4);
  EXPECT_EQ(MainTutorialController::GetScenarioStep(1), 1);
}

// Two saves of one scenario whose replies come back in the wrong order, and a pushed profile with the old
// list in between: the newer local step is kept until every save of that scenario has been answered.
TEST_F(TutorialProgressTest, AnUnansweredSaveIsNotRolledBackByAPushOrALateOlderReply) {
  const std::string step1 = test::ProfileData(R"("guide":[{"Id":3,"Step":1,"Completed":false,"LastSaveTime":0}])");
  const std::string step2 = test::ProfileData(R"("guide":[{"Id":3,"Step":2,"Completed":false,"LastSaveTime":0}])");
  // Replies are handed out in the order of the requests, so the save of step 1 waits 6 frames and
  // the save of step 2 only 2. The older reply thus arrives last.
  _server.Answer("/user/edit", ScriptedTransport::Ok(step1, 1000, 6));
  _server.Answer("/user/edit", ScriptedTransport::Ok(step2, 1000, 2));
  int done = 0;
  MainTutorialController::SetTutorScenario({3, 1, false, 0}, [&done] { ++done; }, {});
  MainTutorialController::SetTutorScenario({3, 2, false, 0}, [&done] { ++done; }, {});

  LoginController::Response::Data pushed;
  // This record is older than the local one, while id 8 is new to the client. The merge works per
  // scenario: 3 keeps its local step and 8 is taken over.
  pushed.guide.push_back({eng::json::Parse(R"({"Id":3,"Step":0})").value()});
  pushed.guide.push_back({eng::json::Parse(R"({"Id":8,"Step":4})").value()});
  LoginController::SetLoginResponseDataTokenProtect(pushed);
  EXPECT_EQ(MainTutorialController::GetScenarioStep(3), 2) << "after a push";
  EXPECT_EQ(MainTutorialController::GetScenarioStep(8), 4) << "the push's other records are taken";

  // Four frames lie between the two delays of 2 and 6, so exactly one save has been answered. The
  // next four take the total to 8 and past the second.
  Frames(4);
  ASSERT_EQ(done, 1) << "the newer save was answered first";
  Frames(4);
  ASSERT_EQ(done, 2);
  EXPECT_EQ(MainTutorialController::GetScenarioStep(3), 2) << "after the older reply arrived last";

  // Every save answered: the server's list is taken as it comes again.
  LoginController::SetLoginResponse(LoginController::Response{});
  EXPECT_EQ(MainTutorialController::GetScenarioStep(3), 0);
}

TEST_F(TutorialProgressTest, ARefusedOrUnansweredSaveIsKeptOnlyUntilTheNextSignIn) {
  // A refusal counts as an answer, so the empty profile set below wipes the local record and the
  // step reads 0.
  _server.Answer("/user/edit", ScriptedTransport::Error("busy"));
  MainTutorialController::SetTutorScenario({4, 3, false, 0}, {}, {});
  Frames(2);
  LoginController::SetLoginResponse(LoginController::Response{});
  EXPECT_EQ(MainTutorialController::GetScenarioStep(4), 0) << "a refused save is answered";

  _server.Answer("/user/edit", ScriptedTransport::Never());
  MainTutorialController::SetTutorScenario({4, 3, false, 0}, {}, {});
  // The same empty profile now leaves step 3 standing, because this save has had no answer.
  LoginController::SetLoginResponse(LoginController::Response{});
  EXPECT_EQ(MainTutorialController::GetScenarioStep(4), 3);
  _server.Answer("/user/signin", ScriptedTransport::Ok(test::ProfileData()));
  bool signedIn = false;
  // A sign-in forgets the saves still waiting, so the list in its profile is taken as it is. That
  // list has no record of scenario 4, hence the 0.
  LoginController::Login([&signedIn] { signedIn = true; }, {});
  Frames(3);
  ASSERT_TRUE(signedIn);
  EXPECT_EQ(MainTutorialController::GetScenarioStep(4), 0);
}

TEST_F(TutorialProgressTest, ASaveLostToTheNetworkOrAnUnreadableReplyIsNotKept) {
  // Two ways to lose a save: no response at all, and a body that is not JSON. Both must release
  // the local record, or it would be laid over later profiles until the next sign-in.
  for (const ScriptedTransport::Reply& reply :
       {ScriptedTransport::NoResponse("Connection refused"), ScriptedTransport::Body("<html>502</html>")}) {
    _server.Answer("/user/edit", reply);
    MainTutorialController::SetTutorScenario({4, 3, false, 0}, {}, {});
    Frames(2);
    LoginController::SetLoginResponse(LoginController::Response{});
    EXPECT_EQ(MainTutorialController::GetScenarioStep(4), 0) << "the next profile's list stands";
    // Removes dialogs left open by the failure and runs a frame, so that the next pass does not
    // start with them.
    for (YesNoDialog* dialog : eng::GameObject::FindObjectsOfType<YesNoDialog>()) eng::Destroy(dialog->gameObject());
    Frames(1);
  }
}

TEST_F(TutorialProgressTest, AWholeNewListsReplyReplacesTheListOverUnansweredSaves) {
  _server.Answer("/user/edit", ScriptedTransport::Never());
  // Leaves a waiting save of scenario 4 at step 3, which would normally win over an incoming list.
  MainTutorialController::SetTutorScenario({4, 3, false, 0}, {}, {});
  _server.Answer("/user/edit", ScriptedTransport::Ok(test::ProfileData(
                                   R"("guide":[{"Id":0,"Step":100,"Completed":true},{"Id":4,"Step":100,"Completed":true}])")));
  bool done = false;
  // Sends a complete new list instead of changing one record, so its reply replaces everything,
  // scenario 4 included.
  MainTutorialController::ReplaceTutorScenarios({{0, 100, true, 0}, {4, 100, true, 0}}, [&done] { done = true; });
  // Index 1 is used because the unanswered save was the first request to this path.
  EXPECT_EQ(SentGuide(1).dump(), R"([{"Id":0,"Step":100,"Completed":true,"LastSaveTime":0},)"
                                 R"({"Id":4,"Step":100,"Completed":true,"LastSaveTime":0}])");
  Frames(3);
  ASSERT_TRUE(done);
  EXPECT_EQ(MainTutorialController::GetScenarioStep(4), 100) << "the reply's list, not the unanswered save";
  EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(4));
}

TEST_F(TutorialProgressTest, TheNewestSaveTimeIsTheLargest) {
  // The largest time is in the middle, so taking the first or the last record would fail. The
  // records have no Step or Completed and still count.
  SetGuide(R"([{"Id":0,"LastSaveTime":0},{"Id":1,"LastSaveTime":900},{"Id":2,"LastSaveTime":800}])");
  EXPECT_EQ(MainTutorialController::GetScenarioLastSaveTime(), 900);
}

}  // namespace
