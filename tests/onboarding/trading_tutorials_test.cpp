// The trading tutorials: the custom-price lesson in a building's panel, the transport-centre lesson on a full
// warehouse's marker with what its stored step skips, and the disputed-territory lesson with the main HUD
// hidden for its whole run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "hud/main_building_hud.h"
#include "hud/main_main_hud.h"
#include "hud/main_perking_hud.h"
#include "hud/perking_hud_perk_unit.h"
#include "hud/pop_up_custom_perk_price.h"
#include "tests/onboarding/onboarding_fixture.h"
#include "tests/onboarding/own_buildings.h"
#include "tutorial/custom_price_elite_perks_tutorial.h"
#include "tutorial/disput_territory_tutorial.h"
#include "tutorial/hand_points.h"
#include "tutorial/sell_to_transport_center_tutorial.h"
#include "tutorial/tutor_pop_up_curator.h"
#include "tutorial/tutor_pop_up_mask.h"
#include "world/build_point.h"

namespace {

using test::ScriptedTransport;
using eng::ui::UiDriver;
using Kind = BuildingMarker::ActualType;

// Plays the trading lessons in simulated frames, with the server's replies scripted. A test first
// prepares what its lesson looks for, such as a panel with a demanded row, a full warehouse marker
// or a disputed cell, and only then calls Start, which lets the machine pick the lesson. Curator
// answers the messages one by one, and the saved steps show how far the lesson came. The login
// response, the selected building and the open windows are shared static state, so tests that loop
// over cases tear down and set up again for each one.
class TradingTutorialsTest : public test::OnboardingTest {
 protected:
  void SetUp() override {
    OnboardingTest::SetUp();
    // The reply repeats level 8, the level set below, so a profile taken over from it would still
    // meet the custom-price lesson's level.
    _server.Answer("/user/edit", ScriptedTransport::Ok(R"({"_id":"u1","token":"secret-token","balance":5000,"level":8})"));
    StoreCompletedUpTo(3, -1);
    // Level 8 is the lowest at which the custom-price lesson starts, as its case table shows: 8
    // starts, 7 does not.
    LoginController::LoginResponse.data.level = 8;
    // The server's time is 1000 now.
    LoginController::SetLoginResponse(LoginController::LoginResponse);
    LoginController::LoginResponse.timestamp = 1000;
    MakeHand();
    _builds = std::make_unique<test::OwnBuildings>();
  }
  void TearDown() override {
    _builds.reset();
    OnboardingTest::TearDown();
  }
  template <class T>
  T* Start() {
    auto* unit = AddUnit<T>(MakeMachine(), "Unit");
    FinishStartUp();
    // Gives the machine up to five frames to poll the unit. The unit is returned whether or not it
    // runs, so the caller has to check.
    for (int frame = 0; frame < 5 && !unit->IsRunNow(); ++frame) Frames(1);
    return unit;
  }
  // Waits up to 150 frames for a message, compares its text with the localized key and presses OK.
  // It returns false when no message appears, the text differs or the click fails, so that the
  // caller's ASSERT_TRUE stops the test at that message.
  static bool Curator(const char* key) {
    for (int frame = 0; frame < 150 && !TutorPopUpCurator::Instance; ++frame) Frames(1);
    if (!TutorPopUpCurator::Instance) return false;
    Frames(30);
    // The expectation prints both texts on a mismatch. The condition after it repeats the
    // comparison to leave without pressing OK on the wrong message.
    EXPECT_EQ(TutorPopUpCurator::Instance->_messageTextArea->text(), eng::Localization::Get(key));
    if (TutorPopUpCurator::Instance->_messageTextArea->text() != eng::Localization::Get(key)) return false;
    if (!UiDriver::Click(TutorPopUpCurator::Instance->GetOkButton()->gameObject())) return false;
    // The closed message needs time to go. Otherwise the next call would find the old Instance at
    // once and compare its text with the following key.
    Frames(40);
    return true;
  }
  // Creates a marker on an object of its own, with no building behind it, so a test sets its kind
  // directly instead of bringing a building into that state.
  static BuildingMarker* MakeMarker(Kind kind, eng::Vector3 at) {
    auto* object = eng::GameObject::Create("Store");
    object->transform()->SetPosition(at);
    auto* marker = object->AddComponent<BuildingMarker>();
    marker->SetActualType(kind);
    return marker;
  }
  // The panel of an own building whose first row shows the demand badge (the need's row, given a badge of its
  // own: when a product is in demand is the panel's rule, not the lesson's).
  static PerkingHUDPerkUnit* OpenPanelWithDemand(test::OwnBuildings& builds) {
    // The selection comes before the window, because the panel shows the selected building.
    BuildPoint::SelectedBuildedBuild = builds.Place("shop", 1, {});
    MainLayerController::ShowWindow(MainPerkingHUD::kWindowName);
    Frames(40);
    // A missing panel or an empty list gives null, which the tests check before they touch the
    // row.
    if (!MainPerkingHUD::Instance || MainPerkingHUD::Instance->GetAllPerks().empty()) return nullptr;
    PerkingHUDPerkUnit* row = MainPerkingHUD::Instance->GetAllPerks().front().get();
    if (!row->_ctaDemanded) row->_ctaDemanded = eng::GameObject::Create("Demand badge");
    // Set in both cases, for a badge just created and for one the row already had, possibly
    // hidden.
    row->_ctaDemanded->SetActive(true);
    return row;
  }

  std::unique_ptr<test::OwnBuildings> _builds;
};

TEST_F(TradingTutorialsTest, TheCustomPriceLessonFramesThePriceAndEndsOnEitherPriceButton) {
  // The panel has to be open with a demanded row before the lesson is added, since CanStart looks
  // at both.
  PerkingHUDPerkUnit* row = OpenPanelWithDemand(*_builds);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->IsDemanded());
  auto* lesson = Start<CustomPriceElitePerksTutorial>();
  ASSERT_TRUE(lesson->IsRunNow());
  ASSERT_TRUE(Curator("tutorial_20_1_curator_value"));
  Frames(1);
  ASSERT_TRUE(HandAt()) << "on the demanded product";
  EXPECT_EQ(*HandAt(), ScreenCenterOf(row->GetPerkButton()->gameObject()));
  // Opened by name instead of through the row's button. The lesson reacts to the dialog being open
  // and goes on to its second message.
  PopUpLayerController::ShowWindow("CustomPerkPrice");
  ASSERT_TRUE(Curator("tutorial_20_2_curator_value"));
  ASSERT_TRUE(Curator("tutorial_20_3_curator_value"));
  // Ten frames bring the mask up. With the 70 below that makes 80 frames, about 1.3 seconds at 60
  // frames a second, so its one second is over by the second check.
  Frames(10);
  TutorPopUpMask* mask = AbstractWindow::GetWindowByType<TutorPopUpMask>();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->_rectTrans.get(), PopUpCustomPerkPrice::Instance->GetPriceGroup());
  Frames(70);
  EXPECT_FALSE(AbstractWindow::ContainsType<TutorPopUpMask>()) << "shown for a second";
  // The two steps before the price choice are saved by now. The third follows only after a price
  // button and its message.
  EXPECT_EQ(SavedSteps(20), (std::vector<int>{1, 2}));
  ASSERT_TRUE(HandAt());
  EXPECT_EQ(*HandAt(), ScreenCenterOf(PopUpCustomPerkPrice::Instance->GetLarggerPriceButton()->gameObject()));
  // The hand points at the button for the larger price, yet the smaller one is pressed, to show
  // that either of them ends the step.
  PopUpCustomPerkPrice::Instance->GetSmallerPriceButton()->onClick.Invoke();
  ASSERT_TRUE(Curator("tutorial_20_4_curator_value"));
  Frames(10);
  EXPECT_EQ(SavedSteps(20), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(20));
  EXPECT_FALSE(lesson->IsRunNow());
}

TEST_F(TradingTutorialsTest, TheCustomPriceLessonWantsTheLevelThePanelAloneAndADemandedRow) {
  struct Case {
    const char* name;
    int level;
    bool demanded, otherWindow;
    bool starts;
  };
  // The first row meets every condition and starts. Each other row changes just one value, so a
  // wrong result points to that condition.
  const std::vector<Case> cases{{"level 8", 8, true, false, true},
                                {"level 7", 7, true, false, false},
                                {"nothing in demand", 8, false, false, false},
                                {"a dialog over the panel", 8, true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Set after SetUp, which puts the level back to 8.
    LoginController::LoginResponse.data.level = c.level;
    PerkingHUDPerkUnit* row = OpenPanelWithDemand(*_builds);
    ASSERT_NE(row, nullptr);
    // The badge is switched off only after the panel is open, so this case differs from the first
    // in nothing but the demand.
    if (!c.demanded) row->_ctaDemanded->SetActive(false);
    if (c.otherWindow) PopUpLayerController::ShowWindow("CustomPerkPrice");
    Frames(30);
    // CanStart is asked directly. The start-up is not finished here, so no poll of the machine
    // takes part in the answer.
    EXPECT_EQ(AddUnit<CustomPriceElitePerksTutorial>(MakeMachine(), "Unit")->CanStart(), c.starts);
  }
}

TEST_F(TradingTutorialsTest, TheTransportCentreLessonSkipsItsMessagesByStoredStepAndEndsWhenTheGoodsAreSold) {
  struct Case {
    int stored;
    std::vector<const char*> messages;
    std::vector<int> saves;
  };
  // The stored step drops the messages up to it and their saves. With 1 stored, only the second
  // message appears and the steps 2 and 3 are saved; with 2 stored, no message appears and only 3
  // is saved.
  const std::vector<Case> cases{{0, {"tutorial_10_1_curator_value", "tutorial_10_2_curator_value"}, {1, 2, 3}},
                                {1, {"tutorial_10_2_curator_value"}, {2, 3}},
                                {2, {}, {3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    TearDown();
    SetUp();
    LoginController::LoginResponse.data.level = 1;  // no level is asked for
    StoreCompletedUpTo(3, -1);
    // Scenario 3 stays completed while lesson 10 is stored unfinished at the case's step. For 0
    // nothing is stored for the lesson, so it begins from the start.
    if (c.stored > 0) StoreSteps({{3, 100, true, 0}, {10, c.stored, false, 0}});
    MainLayerController::ShowWindow(MainMainHUD::kWindowName);
    BuildingMarker* full = MakeMarker(Kind::FullProducts, {300, 0, 10});
    // 240 frames, four seconds at 60 frames a second, with the main HUD open and the marker
    // standing before the lesson is added.
    Frames(60 * 4);
    auto* lesson = Start<SellToTransportCenter_Tutorial>();
    ASSERT_TRUE(lesson->IsRunNow());
    // With step 2 stored the list is empty, and the lesson goes straight to the hand.
    for (const char* key : c.messages) ASSERT_TRUE(Curator(key)) << key;
    Frames(70);
    ASSERT_TRUE(HandAt()) << "on the full warehouse";
    EXPECT_EQ(*HandAt(), (eng::Vector3{300, 0, 10}));
    // The warehouse is no longer full, which the lesson takes as the goods being sold: it saves
    // its last step and completes.
    full->SetActualType(Kind::None);
    Frames(20);
    EXPECT_EQ(SavedSteps(10), c.saves);
    EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(10));
    EXPECT_FALSE(lesson->IsRunNow());
  }
}

TEST_F(TradingTutorialsTest, AWindowOrTheLastFullWarehouseGoneOtherwiseEndsTheTransportCentreLesson) {
  for (const bool window : {true, false}) {
    SCOPED_TRACE(window ? "a window" : "the marker gone");
    TearDown();
    SetUp();
    MainLayerController::ShowWindow(MainMainHUD::kWindowName);
    BuildingMarker* full = MakeMarker(Kind::FullProducts, {300, 0, 10});
    Frames(60 * 4);
    auto* lesson = Start<SellToTransportCenter_Tutorial>();
    ASSERT_TRUE(lesson->IsRunNow());
    ASSERT_TRUE(Curator("tutorial_10_1_curator_value"));
    // A window of the main layer takes the main HUD's place in one case. In the other the full
    // marker vanishes with its object instead of changing its kind.
    if (window) {
      MainLayerController::ShowWindow(MainBuildingHUD::kWindowName);
    } else {
      eng::Destroy(full->gameObject());
    }
    // 25 frames are about 0.42 seconds at 60 frames a second, enough for a check that comes every
    // 0.3 seconds or sooner.
    Frames(25);
    EXPECT_FALSE(lesson->IsRunNow()) << "within 0.3 s";
    // Only the step of the answered message is saved. The lesson breaks off here and does not go
    // on to steps 2 and 3.
    EXPECT_EQ(SavedSteps(10), std::vector<int>{1});
    if (!window) {
      // Checked only in the marker case, since the other one opened a different main window on
      // purpose.
      EXPECT_TRUE(AbstractWindow::ContainsType<MainMainHUD>());
    }
  }
}

// Adds the disputed cell to the trading fixture and otherwise uses its SetUp, Start and Curator as
// they are. A test makes the cell before it starts the lesson, which looks for such cells of the
// player.
class DisputedTerritoryTest : public TradingTutorialsTest {
 protected:
  // A point of the player and one of another street in the same free cell.
  static void MakeDisputedCell(eng::Vector3 at) {
    // The player is u1, the id in the scripted login data. Both points get the same position, and
    // that makes the cell disputed.
    for (const char* owner : {"u1", "u2"}) {
      auto* object = eng::GameObject::Create(std::string("Point_") + owner);
      object->transform()->SetPosition(at);
      auto* point = object->AddComponent<BuildPoint>();
      point->_protected = true;
      point->Init(std::string(owner) == "u1" ? 1 : 2, 7, owner);
    }
  }
};

TEST_F(DisputedTerritoryTest, TheLessonHidesTheMainHudForItsThreeMessagesAndBringsItBack) {
  MakeDisputedCell({500, 0, 500});
  // The two points share one cell, and it is counted once. This also proves the setup before the
  // lesson depends on it.
  ASSERT_EQ(DisputTerritoryTutorial::MyDisputedCells().size(), 1u);
  MainLayerController::ShowWindow(MainMainHUD::kWindowName);
  Frames(30);
  auto* lesson = Start<DisputTerritoryTutorial>();
  ASSERT_TRUE(lesson->IsRunNow());
  Frames(30);
  EXPECT_FALSE(AbstractWindow::ContainsType<MainMainHUD>());
  ASSERT_TRUE(Curator("tutorial_8_1_curator_value"));
  EXPECT_FALSE(AbstractWindow::ContainsType<MainMainHUD>());
  ASSERT_TRUE(Curator("tutorial_8_2_curator_value"));
  ASSERT_TRUE(Curator("tutorial_8_3_curator_value"));
  Frames(20);
  // The list holds the saves in the order they were sent, and the last step is sent twice. A save
  // more or less fails here even if the lesson still completes.
  EXPECT_EQ(SavedSteps(8), (std::vector<int>{1, 2, 3, 3}));
  EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(8));
  EXPECT_FALSE(lesson->IsRunNow());
  EXPECT_TRUE(AbstractWindow::ContainsType<MainMainHUD>());
}

TEST_F(DisputedTerritoryTest, AnyWindowDuringTheLessonEndsItWithTheMainHudBack) {
  MakeDisputedCell({500, 0, 500});
  MainLayerController::ShowWindow(MainMainHUD::kWindowName);
  Frames(30);
  auto* lesson = Start<DisputTerritoryTutorial>();
  ASSERT_TRUE(Curator("tutorial_8_1_curator_value"));
  // Opened after one answered message, so exactly one step has been saved when the window ends the
  // lesson.
  MainLayerController::ShowWindow(MainBuildingHUD::kWindowName);
  Frames(10);
  EXPECT_FALSE(lesson->IsRunNow());
  EXPECT_EQ(SavedSteps(8), std::vector<int>{1});
}

}  // namespace
