// The buying-products tutorial: which own buildings the search lists (a need still short and fully in
// progress, a supplier with stock), a query never answered that does not stop the search, the start gates of
// both modes, and what each stored step lets run.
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
#include "tutorial/buy_products_tutorial.h"
#include "tutorial/tutor_pop_up_curator.h"
#include "tutorial/tutor_pop_up_gesture.h"

namespace {

using test::ScriptedTransport;
using eng::ui::UiDriver;

// The offer names the supplier's line by the _id "line", the same key under which SupplierStock
// stores the stock. If the two drift apart, the rows that expect a candidate find no supplier.
const char* const kOffer = R"({"connections":[{"buildId":"far","owner":"u2","_id":"line"}],"total":1})";

// The first need of a building: units per period, units bought, progress in percent.
struct Need {
  // The defaults make a need that qualifies: 5 wanted, 2 bought, so 3 still missing, and progress
  // at the full 100. A row written as {} therefore tests something other than the need.
  int count = 5, bought = 2, progress = 100;
};

// Every test begins at level 7 in region r1 with scenarios 0 to 3 completed and no record for
// scenario 11. Buildings, supplier stock and the answers to the connections query are left to each
// test.
class BuyProductsTutorialTest : public test::OnboardingTest {
 protected:
  void SetUp() override {
    OnboardingTest::SetUp();
    // A save is answered with a whole profile, so the reply repeats level 7 to agree with the
    // level set below.
    _server.Answer("/user/edit", ScriptedTransport::Ok(R"({"_id":"u1","token":"secret-token","balance":5000,"level":7})"));
    LoginController::LoginResponse.data.regionId = "r1";
    LoginController::LoginResponse.data.level = 7;
    // The server's time is 1000 now.
    LoginController::SetLoginResponse(LoginController::LoginResponse);
    // Stored save times are measured against this 1000, which makes the 990 in the gates test a
    // save ten seconds old.
    LoginController::LoginResponse.timestamp = 1000;
    StoreCompletedUpTo(3, -1);
    MakeHand();
    _builds = std::make_unique<test::OwnBuildings>();
  }
  // Undoes SetUp in reverse, the buildings before the scene below them. The timeout is unset even
  // though one test alone sets it, so that its 3 s cannot reach the tests that follow.
  void TearDown() override {
    _builds.reset();
    eng::Settings::Unset(RootTutorialUnit::kReplyTimeoutSetting);
    OnboardingTest::TearDown();
  }
  // An own building on point n whose first need is short as given.
  BuildPoint* PlaceShort(const std::string& id, int n, Need need = {}) {
    // Place has to give the building at least one need, because front() is taken without a check.
    // The record is copied, changed and handed back through UpdateBuild, so the new numbers arrive
    // the way a normal update does.
    BuildPoint* point = _builds->Place(id, n, {});
    BuildsController::Build record = *BuildsController::AllBuilds.Find(id);
    auto& first = record.perksProduce.negative.front();
    first.opponentPerkCount = need.count;
    first.opponentPerkCountBought = need.bought;
    first.progress = need.progress;
    BuildsController::UpdateBuild(record);
    return point;
  }
  // The supplier line of the offers, with that stock.
  static void SupplierStock(int produced) {
    // The line enters the cache only through this call. Leaving the call out is how a row gets an
    // unknown supplier, which differs from a known one with a stock of 0.
    BuildsController::Build::PerkProduce::Positive line;
    line._id = "line";
    line.perkId = "flour";
    line.producedCount = produced;
    BuildsController::AllPositivePerks.Store("line", line);
  }
  // The candidates of one whole search.
  static std::vector<std::string> Search(BuyProductsTutorial* unit) {
    eng::TaskHandle search = unit->StartCoroutine(unit->SearchProcess());
    // The bound of 1800 frames is 30 s of game time. A search that never ends fails the
    // expectation below instead of hanging the test.
    for (int frame = 0; frame < 60 * 30 && search.IsRunning(); ++frame) Frames(1);
    EXPECT_FALSE(search.IsRunning());
    return unit->BadBuilds();
  }
  // The mode is set before the start-up is marked done, so the unit already has it when it may
  // first run. The wait is up to 5 s because a search must find a candidate first. The unit is
  // returned even if it never started, so callers check IsRunNow themselves.
  BuyProductsTutorial* Start(bool tutorialMode = true) {
    auto* unit = AddUnit<BuyProductsTutorial>(MakeMachine(), "BuyProductsTutorial");
    unit->_tutorialMode = tutorialMode;
    FinishStartUp();
    for (int frame = 0; frame < 60 * 5 && !unit->IsRunNow(); ++frame) Frames(1);
    return unit;
  }
  static bool Answer(const char* key) { return AnswerCurator(key, 120, 40); }

  std::unique_ptr<test::OwnBuildings> _builds;
};

TEST_F(BuyProductsTutorialTest, ABuildingIsACandidateWhenItsFirstNeedIsShortFullyRunningAndInStockNearby) {
  struct Case {
    const char* name;
    Need need;
    std::optional<int> stock;  // none: the offered line is not in the cache
    ScriptedTransport::Reply reply;
    bool candidate;
  };
  // Each row after the first breaks one condition. {5, 5, 100} has nothing left to buy, and {5, 2,
  // 99} is short but one percent below full progress. A refused or lost query counts as no
  // supplier.
  const std::vector<Case> cases{
      {"short, running, in stock", {}, 3, ScriptedTransport::Ok(kOffer), true},
      {"all units bought", {5, 5, 100}, 3, ScriptedTransport::Ok(kOffer), false},
      {"not fully running", {5, 2, 99}, 3, ScriptedTransport::Ok(kOffer), false},
      {"the supplier sold out", {}, 0, ScriptedTransport::Ok(kOffer), false},
      {"the supplier's line unknown", {}, std::nullopt, ScriptedTransport::Ok(kOffer), false},
      {"the query refused", {}, 3, ScriptedTransport::Error("busy"), false},
      {"the query lost", {}, 3, ScriptedTransport::NoResponse(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp before the body, so each row tears that down and sets up
    // again. The framework's own TearDown then closes the last row.
    TearDown();
    SetUp();
    _server.Answer("/build/connections", c.reply);
    PlaceShort("shop", 1, c.need);
    if (c.stock) SupplierStock(*c.stock);
    // The unit stands alone, without a machine, so the search started by the helper is the one
    // under test.
    auto* unit = eng::GameObject::Create("Unit")->AddComponent<BuyProductsTutorial>();
    EXPECT_EQ(Search(unit), c.candidate ? std::vector<std::string>{"shop"} : std::vector<std::string>{});
  }
}

TEST_F(BuyProductsTutorialTest, AQueryNotAnsweredInTimeEndsByTheReplyTimeoutAndTheSearchGoesOn) {
  // The timeout of 3 s is shorter than the 5 s the first answer takes, so the first query is given
  // up while its reply is still under way.
  eng::Settings::Set(RootTutorialUnit::kReplyTimeoutSetting, "3");
  // The first answer comes after 5 s; the queue sends the second query once it is in.
  _server.Answer("/build/connections", ScriptedTransport::Ok(kOffer, 1000, 60 * 5));
  _server.Answer("/build/connections", ScriptedTransport::Ok(kOffer));
  SupplierStock(3);
  PlaceShort("a", 1);
  PlaceShort("b", 2);
  auto* unit = eng::GameObject::Create("Unit")->AddComponent<BuyProductsTutorial>();
  const float start = eng::Time::time();
  const std::vector<std::string> found = Search(unit);
  EXPECT_EQ(_server.RequestsTo("/build/connections").size(), 2u);
  // Only the number is checked, since the test does not fix which of the two buildings is asked
  // about first.
  EXPECT_EQ(found.size(), 1u) << "the building answered late is left out, the other listed";
  // The lower bound is the 5 s of the late answer plus one pause between queries. The 0.05 s of
  // slack equals three frames at 60 a second.
  EXPECT_GE(eng::Time::time() - start, 5 + BuyProductsTutorial::kSearchPause - 0.05f);
}

TEST_F(BuyProductsTutorialTest, ItStartsOnlyWhenEveryGateIsOpen) {
  struct Case {
    const char* name;
    bool tutorialMode;
    int level;
    bool completed, recentSave, candidate, otherWindow;
    float calm;  // seconds since the last window change
    bool starts;
  };
  // The tutorial rows wait 1 s only, so that mode needs no calm. In hint mode 9 s are too few and
  // 11 are enough, and a completed scenario, which blocks the tutorial mode, does not matter.
  const std::vector<Case> cases{
      {"tutorial mode", true, 7, false, false, true, false, 1, true},
      {"below the level", true, 6, false, false, true, false, 1, false},
      {"completed", true, 7, true, false, true, false, 1, false},
      {"a step saved 10 s ago", true, 7, false, true, true, false, 1, false},
      {"no candidate", true, 7, false, false, false, false, 1, false},
      {"the building store open", true, 7, false, false, true, true, 1, false},
      {"hint mode after 11 calm seconds", false, 7, false, false, true, false, 11, true},
      {"hint mode after 9 calm seconds", false, 7, false, false, true, false, 9, false},
      {"hint mode once completed", false, 7, true, false, true, false, 11, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    _server.Answer("/build/connections", ScriptedTransport::Ok(kOffer));
    LoginController::LoginResponse.data.level = c.level;
    StoreSteps({{3, 100, true, 0}, {11, c.completed ? 7 : 1, c.completed, c.recentSave ? 990 : 0}});
    if (c.candidate) PlaceShort("shop", 1);
    SupplierStock(3);
    MainLayerController::ShowWindow(c.otherWindow ? MainBuildingHUD::kWindowName : MainMainHUD::kWindowName);
    auto* unit = AddUnit<BuyProductsTutorial>(MakeMachine(), "BuyProductsTutorial");
    unit->_tutorialMode = c.tutorialMode;
    EXPECT_FALSE(unit->CanStart()) << "nothing found before the first search";
    // Polled as the machine does; a search runs whenever the unit is not held back.
    for (int frame = 0; frame < 60 * 12; ++frame) {
      // The result is dropped on purpose: the repeated call is what lets the unit search, and 12 s
      // leave time for a search to finish.
      unit->CanStart();
      Frames(1);
    }
    // Showing and hiding a pop-up is a window change, so the calm time counts from here and not
    // from the 12 s of polling before it.
    PopUpLayerController::ShowWindow(TutorPopUpGesture::kWindowName);
    Frames(1);
    AbstractWindow::HideByType<TutorPopUpGesture>();
    for (int frame = 0; frame < static_cast<int>(c.calm * 60); ++frame) Frames(1);
    EXPECT_EQ(unit->CanStart(), c.starts);
  }
}

TEST_F(BuyProductsTutorialTest, ARunResumesAtItsStoredStepAndMakesProgressOnlyOverItsWindows) {
  struct Case {
    const char* name;
    int stored;
    bool panelOpen;
    std::vector<const char*> messages;
    std::vector<int> saves;
    bool completes;
  };
  const std::vector<Case> cases{
      {"step 3, need panel closed: nothing left to do", 3, true, {}, {}, false},
      {"step 5, the dialog closed without buying", 5, false, {"tutorial_11_3_curator_value"}, {7}, true},
      {"step 6", 6, false, {"tutorial_11_3_curator_value"}, {7}, true},
      {"step 0 over the panel: no introduction", 0, true, {}, {2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    _server.Answer("/build/connections", ScriptedTransport::Ok(kOffer));
    SupplierStock(3);
    StoreSteps({{3, 100, true, 0}, {11, c.stored, false, 0}});
    BuildPoint* shop = PlaceShort("shop", 1);
    MainLayerController::ShowWindow(MainMainHUD::kWindowName);
    Frames(60 * 3);  // past a first search
    if (c.panelOpen) {
      // The selection is made before the panel opens, so it is in place when the panel's show
      // runs.
      BuildPoint::SelectedBuildedBuild = shop;
      MainLayerController::ShowWindow(MainPerkingHUD::kWindowName);
      Frames(30);
    }
    BuyProductsTutorial* unit = Start();
    for (const char* key : c.messages) ASSERT_TRUE(Answer(key)) << key;
    // Of the two rows with an open panel, only the one from step 0 is still running here, and
    // going back to the main HUD closes the panel and ends it.
    if (c.panelOpen && c.stored == 0) {
      // Step 3 points at the needs until the panel closes.
      Frames(10);
      EXPECT_TRUE(unit->IsRunNow());
      MainLayerController::ShowWindow(MainMainHUD::kWindowName);
    }
    Frames(30);
    // The lists are compared whole: {7} means exactly one save, and an empty list means that the
    // run sent none.
    EXPECT_EQ(SavedSteps(11), c.saves);
    EXPECT_EQ(MainTutorialController::GetScenarioCompleted(11), c.completes);
    EXPECT_FALSE(unit->IsRunNow());
    EXPECT_FALSE(TutorPopUpCurator::Instance);
  }
}

TEST_F(BuyProductsTutorialTest, AFirstRunIntroducesAndPointsAtTheBuildingWithALongTap) {
  _server.Answer("/build/connections", ScriptedTransport::Ok(kOffer));
  SupplierStock(3);
  PlaceShort("shop", 2);
  MainLayerController::ShowWindow(MainMainHUD::kWindowName);
  Frames(60 * 3);
  BuyProductsTutorial* unit = Start();
  ASSERT_TRUE(unit->IsRunNow());
  ASSERT_TRUE(Answer("tutorial_11_1_curator_value"));
  EXPECT_EQ(SavedSteps(11), std::vector<int>{1});
  ASSERT_TRUE(HelperController::Instance);
  Frames(1);
  EXPECT_TRUE(unit->IsRunNow());
  // The scene's hand has one figure here, so the long tap shows figure 0 with an error line.
  ASSERT_TRUE(HandAt());
  // The building was placed on point 2, and the hand has to stand at that point's place, x = 200.
  EXPECT_EQ(*HandAt(), (eng::Vector3{200, 0, 0}));
  // Taking away the needs of the only building leaves the run without a candidate, and ten frames
  // are enough for it to notice and stop.
  test::OwnBuildings::Update("shop", {.needs = false});
  Frames(10);
  EXPECT_FALSE(unit->IsRunNow()) << "no candidate any more";
}

}  // namespace
