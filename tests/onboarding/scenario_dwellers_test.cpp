// Scenario 4: the search for a building that lacks a supplier but could have one, the start gates, what each
// stored step lets run over the panel of a supplied building, the watcher, and the wait for a new supplier.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/main_layer_controller.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "hud/main_building_hud.h"
#include "hud/main_main_hud.h"
#include "hud/main_perking_hud.h"
#include "tests/onboarding/onboarding_fixture.h"
#include "tests/onboarding/own_buildings.h"
#include "tutorial/scenario_dwellers.h"
#include "tutorial/tutor_pop_up_curator.h"
#include "tutorial/tutor_pop_up_mask.h"

namespace {

using test::ScriptedTransport;
using eng::ui::UiDriver;

// A reply with one possible supplier, owned by another user, which makes the building asked about
// a candidate.
const char* const kOffer = R"({"connections":[{"buildId":"far","owner":"u2","_id":"line"}],"total":1})";
const char* const kNoOffer = R"({"connections":[],"total":0})";

// Buildings are placed through _builds and the supplier queries are answered by the scripted
// server. The tests then watch the scenario through the requests sent, the position of the hand,
// the open windows and the saved steps.
class ScenarioDwellersTest : public test::OnboardingTest {
 protected:
  void SetUp() override {
    OnboardingTest::SetUp();
    _server.Answer("/user/edit", ScriptedTransport::Ok(R"({"_id":"u1","token":"secret-token"})"));
    // The search sends this region with each query, and the first test looks for it in the request
    // bodies.
    LoginController::LoginResponse.data.regionId = "r1";
    MakeHand();
    // Scenario 3 is completed and scenario 4 has no record, which opens the gate checked by
    // CanStart().
    StoreCompletedUpTo(3, -1);
    _builds = std::make_unique<test::OwnBuildings>();
  }
  void TearDown() override {
    // The buildings go before the base fixture is torn down, the reverse of the order in which
    // they were made.
    _builds.reset();
    // One test shortens the reply timeout. The setting is global, so it would otherwise carry over
    // into later tests.
    eng::Settings::Unset(RootTutorialUnit::kReplyTimeoutSetting);
    OnboardingTest::TearDown();
  }
  // A scenario with no building to ask about fails during these frames, so the one returned may
  // already have stopped.
  ScenarioDwellers* Start() {
    TutorialMachine* machine = MakeMachine();
    auto* scenario = AddUnit<ScenarioDwellers>(machine, "ScenarioDwellers");
    FinishStartUp();
    for (int frame = 0; frame < 5 && !scenario->IsRunNow(); ++frame) Frames(1);
    return scenario;
  }
  // Answers the curator's message when it shows that key; false when another or none shows.
  static bool Answer(const char* key) { return AnswerCurator(key, 120); }

  std::unique_ptr<test::OwnBuildings> _builds;
};

TEST_F(ScenarioDwellersTest, TheSearchAsksForEachUnsuppliedBuildingInTurnAndListsThoseWithAnOffer) {
  // A short timeout lets the query that is never answered end well inside the loop of 20 seconds
  // below.
  eng::Settings::Set(RootTutorialUnit::kReplyTimeoutSetting, "3");
  _builds->Place("offered", 1, {});
  _builds->Place("supplied", 2, {.linked = true});
  _builds->Place("none", 3, {});
  _builds->Place("refused", 4, {});
  _builds->Place("lost", 5, {});
  _builds->Place("silent", 6, {});
  _builds->Place("needless", 7, {.needs = false});
  // The replies are used up in the order of the queries, so they pair with the buildings in the
  // order of placing: offered, none, refused, lost, silent. The supplied and the needless building
  // take no reply; a query for either would shift the rest and break the count of five.
  _server.Answer("/build/connections", ScriptedTransport::Ok(kOffer));
  _server.Answer("/build/connections", ScriptedTransport::Ok(kNoOffer));
  _server.Answer("/build/connections", ScriptedTransport::Error("busy"));
  _server.Answer("/build/connections", ScriptedTransport::NoResponse());
  _server.Answer("/build/connections", ScriptedTransport::Never());
  auto* scenario = eng::GameObject::Create("ScenarioDwellers")->AddComponent<ScenarioDwellers>();
  // Left empty until the callback comes, which tells a search that found nothing from one that
  // never ended.
  std::optional<std::vector<std::string>> found;
  std::vector<float> sentAt;
  scenario->StartCoroutine(scenario->FindNoAllianceBuildsWithVariants([&found](std::vector<std::string> builds) { found = builds; }));
  // The send time of each query is noted in the frame it appears. Two queries in one frame would
  // get equal times and fail the spacing check at the end.
  for (int frame = 0; frame < 60 * 20 && !found; ++frame) {
    Frames(1);
    while (sentAt.size() < _server.RequestsTo("/build/connections").size()) sentAt.push_back(eng::Time::time());
  }
  ASSERT_TRUE(found) << "a query never answered does not stop the search";
  EXPECT_EQ(*found, std::vector<std::string>{"offered"});
  const auto sent = _server.RequestsTo("/build/connections");
  ASSERT_EQ(sent.size(), 5u) << "one query per building without a supplier";
  for (const auto& request : sent) {
    const eng::json::Document body = eng::json::Parse(request.body).value();
    EXPECT_EQ(body.value("perkId", ""), "need_flour");
    EXPECT_EQ(body.value("regionId", ""), "r1");
  }
  // Queries keep at least 0.3 s between them; the small allowance covers rounding in the float
  // clock.
  for (size_t i = 1; i < sentAt.size(); ++i) EXPECT_GE(sentAt[i] - sentAt[i - 1], 0.3f - 1e-4f) << i;
}

TEST_F(ScenarioDwellersTest, ItStartsAfterScenarioThreeAndNoSoonerThanTwentySecondsAfterItsLastStart) {
  _server.Answer("/build/connections", ScriptedTransport::Ok(kNoOffer));
  _builds->Place("a", 1, {});
  StoreCompletedUpTo(2, 1);
  TutorialMachine* machine = MakeMachine();
  auto* scenario = AddUnit<ScenarioDwellers>(machine, "ScenarioDwellers");
  EXPECT_FALSE(scenario->CanStart()) << "scenario 3 not completed";
  // The stored list changes after the unit was added, so CanStart() has to read it anew on each
  // call.
  StoreCompletedUpTo(3, -1);
  EXPECT_TRUE(scenario->CanStart());
  FinishStartUp();
  Frames(5);
  EXPECT_EQ(_server.RequestsTo("/build/connections").size(), 1u);
  Frames(60);
  EXPECT_FALSE(scenario->IsRunNow()) << "no candidate: failed after the search";
  EXPECT_FALSE(scenario->CanStart());
  // With the 5 and 60 frames before, this makes 1145 frames, about 19 s since the start, so the
  // pause still holds. The 180 that follow bring it to about 22 s, past the limit of 20.
  Frames(60 * 18);
  EXPECT_EQ(_server.RequestsTo("/build/connections").size(), 1u);
  Frames(60 * 3);
  EXPECT_EQ(_server.RequestsTo("/build/connections").size(), 2u) << "polled again after 20 s";
}

TEST_F(ScenarioDwellersTest, APlayerWithNothingToAskAboutFailsAtOnceAndIsPolledAgainLater) {
  _builds->Place("supplied", 1, {.linked = true});
  ScenarioDwellers* scenario = Start();
  EXPECT_FALSE(scenario->IsRunNow()) << "nothing left running after the empty search";
  _server.Answer("/build/connections", ScriptedTransport::Ok(kNoOffer));
  Frames(60 * 10);
  // A candidate that turns up during the pause does not shorten it: at about 19 s there is still
  // no query, and at about 21 s there is one.
  _builds->Place("candidate", 2, {});
  Frames(60 * 9);
  EXPECT_TRUE(_server.RequestsTo("/build/connections").empty());
  Frames(60 * 2);
  EXPECT_EQ(_server.RequestsTo("/build/connections").size(), 1u) << "started again 20 s after its start";
}

TEST_F(ScenarioDwellersTest, OverThePanelOfASuppliedBuildingOnlyStoredStepTwoRunsTheClosingMessages) {
  struct Case {
    int stored;
    bool completes;
  };
  // Stored step 2 means that just the closing messages are left, so the panel of a supplied
  // building lets them run and step 3 is saved. With 0 or 1 stored, the same panel ends the
  // scenario without a save.
  for (const Case& c : std::vector<Case>{{0, false}, {1, false}, {2, true}}) {
    SCOPED_TRACE(c.stored);
    TearDown();
    SetUp();
    StoreCompletedUpTo(3, c.stored);
    _server.Answer("/build/connections", ScriptedTransport::Ok(kOffer));
    // The supplied building stands at point 1 and the candidate at point 2, so the hand at x = 200
    // shows that the search passed over the first.
    BuildPoint* supplied = _builds->Place("supplied", 1, {.linked = true});
    _builds->Place("candidate", 2, {});
    MainLayerController::ShowWindow(MainMainHUD::kWindowName);
    ScenarioDwellers* scenario = Start();
    Frames(40);
    ASSERT_TRUE(scenario->IsRunNow());
    ASSERT_TRUE(HandAt()) << "on the candidate's marker";
    EXPECT_EQ(*HandAt(), (eng::Vector3{200, 0, 0}));

    // The selection is made before the panel opens, so that the panel is that of the supplied
    // building from its first frame.
    BuildPoint::SelectedBuildedBuild = supplied;
    MainLayerController::ShowWindow(MainPerkingHUD::kWindowName);
    if (c.completes) {
      ASSERT_TRUE(Answer("tutorial_4_step_5_curator_value"));
      // The mask is looked up between the two answers, as it belongs to the time after the first
      // message; by the end it must be gone again.
      TutorPopUpMask* mask = AbstractWindow::GetWindowByType<TutorPopUpMask>();
      ASSERT_NE(mask, nullptr);
      EXPECT_EQ(mask->_rectTrans.get(), MainPerkingHUD::Instance->GetGoodPersArea()) << "the products area";
      ASSERT_TRUE(Answer("tutorial_4_step_6_curator_value"));
    }
    Frames(120);
    EXPECT_FALSE(scenario->IsRunNow());
    EXPECT_FALSE(TutorPopUpCurator::Instance);
    EXPECT_FALSE(AbstractWindow::ContainsType<TutorPopUpMask>());
    EXPECT_EQ(SavedSteps(4), c.completes ? std::vector<int>{3} : std::vector<int>{});
    EXPECT_EQ(MainTutorialController::GetScenarioCompleted(4), c.completes);
  }
}

TEST_F(ScenarioDwellersTest, AnyOtherWindowEndsItAfterItsFirstThreeFrames) {
  // The reply is held back so that the search is still going when the other window opens. The test
  // is about the watcher, not about a search that found nothing.
  _server.Answer("/build/connections", ScriptedTransport::Ok(kOffer, 1000, 30));
  _builds->Place("candidate", 1, {});
  MainLayerController::ShowWindow(MainMainHUD::kWindowName);
  ScenarioDwellers* scenario = Start();
  // Ten frames take the scenario well past its first three before the window changes.
  Frames(10);
  ASSERT_TRUE(scenario->IsRunNow()) << "still searching";
  MainLayerController::ShowWindow(MainBuildingHUD::kWindowName);
  Frames(3);
  EXPECT_FALSE(scenario->IsRunNow());
  EXPECT_TRUE(SavedSteps(4).empty());
}

TEST_F(ScenarioDwellersTest, ANewSupplierCountsWhenItsRecordArrivesWithinTwoSeconds) {
  struct Case {
    std::optional<float> mergedAt;  // seconds after the wait began
    float ended;                    // seconds the wait took
    bool supplied;
  };
  // 1.9 s falls just inside the limit. With 2.5 s the wait is over at 2.0, the loop stops, and the
  // record is never merged, so the building stays without a supplier.
  const std::vector<Case> cases{{0.5f, 0.5f, true}, {1.9f, 1.9f, true}, {2.5f, 2.0f, false}, {std::nullopt, 2.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mergedAt.value_or(-1));
    TearDown();
    SetUp();
    BuildPoint::SelectedBuildedBuild = _builds->Place("candidate", 1, {});
    // NoAlliance() judges the selected building, so the selection has to be made before this check
    // and before the wait starts.
    ASSERT_TRUE(ScenarioDwellers::NoAlliance());
    auto* host = eng::GameObject::Create("Host")->AddComponent<ScenarioDwellers>();
    eng::TaskHandle wait = host->StartCoroutine(ScenarioDwellers::WaitForSupplier());
    const float start = eng::Time::time();
    bool merged = false;
    // The bound of 5 s turns a wait that never ends into a failed check instead of a hanging test.
    while (wait.IsRunning() && eng::Time::time() - start < 5) {
      // The allowance keeps a sum of 0.01 s steps that falls a hair short of the due time from
      // delaying the merge by a frame.
      if (c.mergedAt && !merged && eng::Time::time() - start >= *c.mergedAt - 1e-4f) {
        test::OwnBuildings::Update("candidate", {.linked = true});
        merged = true;
      }
      Frames(1, 0.01);
    }
    // One frame of 0.01 s may pass before the wait notices the record or the limit; the tolerance
    // covers that and a little rounding.
    EXPECT_NEAR(eng::Time::time() - start, c.ended, 0.015f);
    EXPECT_EQ(!ScenarioDwellers::NoAlliance(), c.supplied);
  }
}

}  // namespace
