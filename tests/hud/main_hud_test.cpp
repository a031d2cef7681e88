// The main HUD window: what each show does, the permission-gated and condition-gated controls, the buttons,
// the experience, level, rating and quest feedback, and the tutorial runner and quest keeper it reads.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/ui/layer_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/ui/second_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/json/json_read.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_node.h"
#include "game/builds_controller.h"
#include "hud/hud_stand_ins.h"
#include "hud/main_main_hud.h"
#include "hud/offer_pop_ups.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/city_fakes.h"
#include "tests/support/client_preparation.h"
#include "tests/support/hud_fakes.h"
#include "tests/support/scene_builder.h"
#include "tests/support/ui_fixture.h"
#include "tutorial/counting_quests.h"
#include "tutorial/daily_quest_controller.h"
#include "tutorial/second_quest_ui.h"
#include "tutorial/tutorial_machine.h"
#include "world/build_point.h"
#include "world/camera_moves.h"
#include "world/segment_point.h"
#include "world/street_point.h"

namespace {
using eng::ui::Button;
using eng::ui::UiDriver;
using Reward = LoginController::Response::Data::Reward;

// These tests drive the real main HUD window and read its widgets back. The fixture clears the
// static window, layer and condition state, registers stub windows under the resource names the
// HUD opens, and fills the shared login response with a known profile. A test then shows the HUD
// through the main layer controller, changes the login response, the condition or an installed
// fake, steps frames, and checks what the widgets or the window registry say. Tests that loop over
// cases reset that static state themselves before each case, because the fixture's own SetUp runs
// just once per test.
class ProbeWindow : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "ProbeWindow";
};

// Windows the HUD opens by name.
const char* const kTargets[] = {"DailyRewardDialog", "ExpandedProfileContainer", "BuildingHUD", "JournalHUD",
                                "LeaderBoard",       "InformationMaps",          "MenuUI",      "AwardMoney_YesNoDialog",
                                "SurvivalOfferingDialog"};

// Fills the keeper's slots so that complete of them (none when negative) hold a complete, unrewarded quest
// and the others an unfinished one, then runs its pass.
void SetCompleteQuests(DailyQuestController* keeper, int complete) {
  // The loop index is cast to int because comparing a size_t with a negative count would turn the
  // count into a huge unsigned number and make all three quests complete. With complete = 2, slots
  // 0 and 1 get the goal 0, which is met at once, and slot 2 gets 1000.
  for (size_t i = 0; i < 3; ++i)
    keeper->SetQuestManually(std::make_unique<BuildingQuest>(static_cast<int>(i) < complete ? 0 : 1000,
                                                             AbstractQuest::QuestType::Building, false),
                             i);
  // Running the pass by hand makes the keeper notice the new quests now, so a caller can check its
  // event and state without stepping a frame.
  keeper->Pass();
}

// Shared fixture. The fakes are members and so last as long as the test, but the fixture installs
// none of them: a test sets the callbacks it needs and installs the fake itself, after any Reset.
class MainHudTest : public eng::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Statics outlive a test, so they are cleared here as well as in TearDown; a test then starts
    // the same way whatever ran before it.
    Reset();
    test::PrepareClient();
    // The HUD opens its windows by resource name, so each name needs something registered before a
    // button is clicked.
    for (const char* name : kTargets) AddProbe(name);
    // This is a reference into the static response that the HUD reads, so later writes to it need
    // no further call to take effect.
    auto& profile = LoginController::LoginResponse.data;
    profile._id = "me";
    profile.login = "me-login";
    profile.name = "Tarv & Sons";
    profile.level = 3;
    profile.experience = 50;
    profile.balance = 5000;
    auto& levels = SettingsController::SettingsResponse.data.LevelSettings;
    // Thresholds run from 100 for level1 to 2000 for level20. The bar divides by the threshold of
    // the next level, so level 3 with 50 experience gives 50 / 400 = 0.125. Levels used in the
    // tests need their next level to be in this table.
    for (int level = 1; level <= 20; ++level) levels["level" + std::to_string(level)].experienceThreshold = level * 100;
  }
  void TearDown() override {
    Reset();
    // Uses the same "UI/" prefix as AddProbe; the registry is static and would otherwise keep the
    // stubs for later tests.
    for (const char* name : kTargets) eng::Resources::Unregister(std::string("UI/") + name);
    UiTest::TearDown();
  }
  // Also called between the cases of a loop. It leaves the login response alone, so a level or
  // reward written before a Reset is still there after it.
  static void Reset() {
    AbstractWindow::ResetForTests();
    LayerController::ResetForTests();
    PopUpLayerController::ResetForTests();
    HudStandIns::Use();
    // The condition is a static that is kept even when no HUD is open, so a tutorial condition
    // left by one case would lock the controls of the next.
    MainMainHUD::SetMainHudCondition("Default");
    BuildsController::OnlyMyBuilds.Clear();
  }
  // Registers a template whose root holds a canvas and a ProbeWindow. The template carries the
  // name asked for, and an opened instance is called that name plus "(Clone)", which the button
  // test relies on.
  static void AddProbe(const std::string& name) {
    eng::Resources::Register("UI/" + name, eng::ui::UiTemplate(name, [](eng::ui::UiNode root) {
                               root.Add<eng::ui::Canvas>();
                               root.Add<ProbeWindow>();
                             }));
  }
  // Shows the HUD the way the game does, through its layer, and steps one frame. The result is a
  // plain pointer that must not be used once that HUD is closed; it is null if no HUD came up.
  static MainMainHUD* OpenHud() {
    MainLayerController::ShowWindow(MainMainHUD::kWindowName);
    Frames(1);
    return MainMainHUD::Instance.get();
  }
  static bool Open(const std::string& name) { return AbstractWindow::ContainsName(name); }
  // Looks at the button's own active flag, not at its parents, and counts a missing button as
  // hidden.
  static bool Shown(const Button* button) { return button && button->gameObject()->activeSelf(); }
  // Merges a pushed profile the way the user channel does.
  static void Push(int level, int experience, float rating = 0) {
    // Starting from a copy of the current data keeps the name, login and balance, so the HUD sees
    // a change just in the three fields set below. A caller that leaves out the rating pushes 0.
    LoginController::Response::Data data = LoginController::LoginResponse.data;
    data.level = level;
    data.experience = experience;
    data.rating = rating;
    LoginController::SetLoginResponseDataTokenProtect(data);
  }

  test::FakeJournalCalls journal;
  test::FakeScreenEffects screenEffects;
  test::FakeScreenMarkers markers;
  eng::TempDataDir _dataDir;  // the quest keeper keeps its quests in the preferences
};

// Covers both ways a HUD can go, by its own Hide and by the destruction of all windows. Instance
// has to be empty after each, since other code reads it to tell whether a HUD is open.
TEST_F(MainHudTest, ShowWritesTheProfileSetsInstanceAndHideClearsIt) {
  MainMainHUD* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->_playerNameTextArea->text(), "Tarv & Sons");
  EXPECT_EQ(hud->_playerLevelTextArea->text(), "3");
  EXPECT_FLOAT_EQ(hud->_experienceImage->fillAmount(), 50.0f / 400);  // threshold of level 4
  // The balance 5000 is written with a space between thousands. The test searches for it instead
  // of comparing the whole text, so other characters around the number don't matter.
  EXPECT_NE(UiDriver::ReadText(hud->gameObject(), "Money").find("5 000"), std::string::npos);

  hud->Hide();
  EXPECT_FALSE(MainMainHUD::Instance);
  // The condition is still Default, which allows these taps on an open HUD, so the refusal comes
  // from there being no HUD.
  EXPECT_FALSE(MainMainHUD::CanInteractWithMyBuilds());
  OpenHud();
  ASSERT_TRUE(MainMainHUD::Instance);
  AbstractWindow::DestroyAllwindows();  // as photo mode does
  EXPECT_FALSE(MainMainHUD::Instance);
}

// Showing a HUD that is already open counts as a show too, so two calls give two requests.
TEST_F(MainHudTest, EachShowRequestsTheJournalWithEmptyCallbacks) {
  int requests = 0;
  // Starts as true so that the check below would fail if no request came. Each request overwrites
  // it, so it tells about the last one.
  bool callbacks = true;
  journal.requestJournal = [&](Callback onSuccess, Callback onFailure) {
    ++requests;
    callbacks = onSuccess || onFailure;
  };
  JournalCalls::Install(&journal);
  OpenHud();
  MainLayerController::ShowWindow(MainMainHUD::kWindowName);
  EXPECT_EQ(requests, 2);
  EXPECT_FALSE(callbacks);
}

// At most one window is offered per show. A login reward wins even when it is listed after a
// top-scores reward, an unknown reward name is passed over, and the survival offer comes only
// without a reward and below a balance of 500: 499 gets it, 500 does not. The first two cases have
// a balance of 100 and still must not open it.
TEST_F(MainHudTest, ShowOffersOneRewardOrTheSurvivalOffer) {
  struct Case {
    std::vector<std::string> rewards;
    int balance;
    const char* expected;  // nullptr: nothing offered
  } cases[] = {
      {{"topScores", "loginReward"}, 100, "DailyRewardDialog"},
      {{"other", "topScores"}, 100, "AwardMoney_YesNoDialog"},
      {{}, 499, "SurvivalOfferingDialog"},
      {{}, 500, nullptr},
  };
  for (const Case& c : cases) {
    Reset();
    auto& profile = LoginController::LoginResponse.data;
    profile.rewards.clear();
    for (const std::string& name : c.rewards) profile.rewards.push_back(Reward{{7}, 250, "r-" + name, name, 0});
    profile.balance = c.balance;
    std::string awarded;
    struct AwardFill : OfferPopUps {
      std::string* awarded;
      // Noting the id only for a non-null dialog proves that the window was opened before it was
      // filled, and with which reward.
      void InitAwardMoney(AbstractWindow* dialog, const Reward& reward) override {
        if (dialog) *awarded = reward._id;
      }
    } fill;
    fill.awarded = &awarded;
    OfferPopUps::Install(&fill);
    OpenHud();
    for (const char* name : {"DailyRewardDialog", "AwardMoney_YesNoDialog", "SurvivalOfferingDialog"})
      EXPECT_EQ(Open(name), c.expected && std::string(c.expected) == name) << name << " for balance " << c.balance;
    EXPECT_EQ(awarded, c.expected && std::string(c.expected) == "AwardMoney_YesNoDialog" ? "r-topScores" : "");
    // The windows go first and the filler is uninstalled after them, both before the end of the
    // iteration, because fill and awarded are locals of this pass.
    AbstractWindow::DestroyAllwindows();
    OfferPopUps::Install(nullptr);
  }
}

// The reward stays in the login response while the condition blocks it. Returning to Default
// doesn't offer it; the next show looks at the list again and does.
TEST_F(MainHudTest, NoRewardIsOfferedWhileATutorialHoldsTheHudAndTheNextShowOffersIt) {
  LoginController::LoginResponse.data.rewards = {Reward{{1}, 100, "r-login", "loginReward", 0}};
  MainMainHUD::SetMainHudCondition("Scenario_0");
  OpenHud();
  EXPECT_FALSE(Open("DailyRewardDialog"));
  MainMainHUD::SetMainHudCondition("Default");
  EXPECT_FALSE(Open("DailyRewardDialog")) << "only a show offers";
  MainLayerController::ShowWindow(MainMainHUD::kWindowName);
  EXPECT_TRUE(Open("DailyRewardDialog"));
  AbstractWindow::DestroyAllwindows();
}

// Quests appear from level 2 and rating from level 4. The level is written straight into the
// response without a push, so the HUD has to pick it up by itself in the next frame.
TEST_F(MainHudTest, PermissionsShowTheQuestAndRatingButtonsEveryFrame) {
  struct Case {
    int level;
    bool quests, rating;
  } cases[] = {{1, false, false}, {2, true, false}, {3, true, false}, {4, true, true}};
  MainMainHUD* hud = OpenHud();
  for (const Case& c : cases) {
    LoginController::LoginResponse.data.level = c.level;
    Frames(1);
    EXPECT_EQ(Shown(hud->GetQuestsButton()), c.quests) << c.level;
    EXPECT_EQ(Shown(hud->GetForpesButton()), c.rating) << c.level;
    EXPECT_EQ(hud->_playerLevelTextArea->text(), std::to_string(c.level));
  }
  // A condition makes buttons interactable but never shows a button the level hides.
  LoginController::LoginResponse.data.level = 3;
  // At level 3 the rating button is hidden again. That lets the checks below tell the two flags
  // apart: the condition sets interactable, the level sets active.
  Frames(1);
  MainMainHUD::SetMainHudCondition("Default");
  EXPECT_FALSE(Shown(hud->GetForpesButton()));
  EXPECT_TRUE(hud->GetForpesButton()->interactable());
}

// The badge must cope with having no keeper, a keeper without complete quests, and a count that
// falls back to none, where it has to go out again.
TEST_F(MainHudTest, QuestBadgeFollowsTheKeeper) {
  MainMainHUD* hud = OpenHud();
  EXPECT_FALSE(hud->_questsCta->activeSelf());  // no keeper
  auto* keeper = eng::GameObject::Create("Quests")->AddComponent<DailyQuestController>();
  Frames(1);
  EXPECT_FALSE(hud->_questsCta->activeSelf());
  SetCompleteQuests(keeper, 2);
  Frames(1);
  EXPECT_TRUE(hud->_questsCta->activeSelf());
  SetCompleteQuests(keeper, 0);
  Frames(1);
  EXPECT_FALSE(hud->_questsCta->activeSelf());
}

// Each condition is applied to the open HUD within the call, so no frame is stepped before the
// checks. A null or unknown name gives the same controls as Default. The journal button is hidden
// by a condition, while build, home and rating are only made non-interactable.
TEST_F(MainHudTest, ConditionsSetTheControlsAndTheTapsOnBuildings) {
  struct Case {
    std::optional<std::string> name;
    bool build, home, leaders, journalShown, profileShown, mine, enemy;
  } cases[] = {
      {"Default", true, true, true, true, true, true, true},
      {std::nullopt, true, true, true, true, true, true, true},
      {"NoSuchCondition", true, true, true, true, true, true, true},
      {"Scenario_0", false, false, false, false, true, false, false},
      {"Scenario_1", false, true, false, false, true, false, false},
      {"Scenario_2_0", true, false, false, false, true, false, false},
      {"Scenario_3_0", false, false, false, false, true, true, false},
      {"Scenario_3_NoBuild_Interact", false, false, false, false, true, true, false},
      {"Scenario_3_Build", true, false, false, false, true, false, false},
  };
  MainMainHUD* hud = OpenHud();
  for (const Case& c : cases) {
    MainMainHUD::SetMainHudCondition(c.name);
    // A null name has no text of its own, so it gets a label for the failure message.
    const std::string label = c.name.value_or("null");
    EXPECT_EQ(hud->GetBuildButton()->interactable(), c.build) << label;
    EXPECT_EQ(hud->GetHomeButton()->interactable(), c.home) << label;
    EXPECT_EQ(hud->GetForpesButton()->interactable(), c.leaders) << label;
    EXPECT_EQ(Shown(hud->GetJournalButton()), c.journalShown) << label;
    EXPECT_EQ(hud->_profileContainer->activeSelf(), c.profileShown) << label;
    EXPECT_EQ(MainMainHUD::CanInteractWithMyBuilds(), c.mine) << label;
    EXPECT_EQ(MainMainHUD::CanInteractWithEnemyBuilds(), c.enemy) << label;
  }
}

// Conditions are looked up in list order, so of two with the same name the earlier one counts. The
// second half covers a condition set while no HUD is open: it is remembered and applied by the
// next show.
TEST_F(MainHudTest, FirstConditionOfANameWinsAndAClosedHudAppliesItAtItsNextShow) {
  MainMainHUD* hud = OpenHud();
  MainMainHUD::Condition first, second;
  first.name = second.name = "Twin";
  // The twins differ just here: the first turns two controls off and the second keeps its
  // defaults, so the checks show which one was used.
  first.Layers = false;
  first.Profile = false;
  hud->_conditions.push_back(first);
  hud->_conditions.push_back(second);
  MainMainHUD::SetMainHudCondition("Twin");
  EXPECT_FALSE(hud->GetInfoCardsButton()->interactable());
  EXPECT_FALSE(hud->_profileContainer->activeSelf());

  hud->Hide();
  MainMainHUD::SetMainHudCondition("Scenario_0");  // stored only
  EXPECT_EQ(MainMainHUD::GetMainHudCondition(), "Scenario_0");
  // The old pointer belonged to the hidden window, so it has to be taken again.
  hud = OpenHud();
  EXPECT_FALSE(hud->GetBuildButton()->interactable());
  EXPECT_FALSE(MainMainHUD::CanInteractWithMyBuilds());
}

// Clicks each button on a fresh HUD and checks which layer received the window. QuestUI is not
// among the stubs, so that case opens the real quest window.
TEST_F(MainHudTest, ButtonsOpenTheirWindowsOnTheirLayers) {
  struct Case {
    Button* (MainMainHUD::*button)() const;
    const char* window;
    enum { Main, Second, PopUp } layer;
  } cases[] = {
      {&MainMainHUD::GetDailyRewardButton, "DailyRewardDialog", Case::Main},
      {&MainMainHUD::GetExpandedProfileButton, "ExpandedProfileContainer", Case::Second},
      {&MainMainHUD::GetBuildButton, "BuildingHUD", Case::Main},
      {&MainMainHUD::GetJournalButton, "JournalHUD", Case::Main},
      {&MainMainHUD::GetForpesButton, "LeaderBoard", Case::PopUp},
      {&MainMainHUD::GetInfoCardsButton, "InformationMaps", Case::Main},
      {&MainMainHUD::GetQuestsButton, "QuestUI", Case::Main},
  };
  // Setting this once before the loop is enough, because Reset does not touch the login response.
  LoginController::LoginResponse.data.level = 4;  // quests and rating shown
  for (const Case& c : cases) {
    Reset();
    MainMainHUD* hud = OpenHud();
    ASSERT_TRUE(UiDriver::Click((hud->*c.button)()->gameObject())) << c.window;
    Frames(1);
    EXPECT_TRUE(Open(c.window)) << c.window;
    const AbstractWindow* main = MainLayerController::ActualWindow();
    // A window on the main layer replaces the HUD, so Instance is empty for exactly those cases; a
    // second-layer or pop-up window leaves the HUD in place beneath it.
    EXPECT_EQ(MainMainHUD::Instance == nullptr, c.layer == Case::Main) << c.window;
    if (c.layer == Case::Main) {
      EXPECT_EQ(main->gameObject()->name(), std::string(c.window) + "(Clone)");
    }
    if (c.layer == Case::Second) {
      EXPECT_NE(SecondLayerController::ActualWindow(), nullptr);
    }
    // Closes whatever this case opened, on whichever layer, so the next case starts without
    // windows.
    AbstractWindow::DestroyAllwindows();
  }
  // The menu is a pop-up over the HUD.
  Reset();
  MainMainHUD* hud = OpenHud();
  // The menu button is found by its object name instead of through a getter, so renaming that
  // object breaks this test.
  ASSERT_TRUE(UiDriver::Click(UiDriver::Find(hud->gameObject(), "Menu")));
  EXPECT_TRUE(Open("MenuUI"));
  EXPECT_TRUE(MainMainHUD::Instance);
}

TEST_F(MainHudTest, HomeButtonAsksTheCameraAndAMissingWindowLeavesTheHudOpen) {
  int moves = 0;
  test::FakeCameraMoves camera;
  camera.goToMyStreet = [&moves] { ++moves; };
  // Install hands back the camera moves that were there before. They are put back after the click
  // because the fake is a local of this test.
  CameraMoves* previous = CameraMoves::Install(&camera);
  MainMainHUD* hud = OpenHud();
  ASSERT_TRUE(UiDriver::Click(hud->GetHomeButton()->gameObject()));
  EXPECT_EQ(moves, 1);
  CameraMoves::Install(previous);

  // With its template gone the journal can't be built. The HUD must then log the fact and stay
  // open, not close first and leave the main layer empty.
  eng::Resources::Unregister("UI/JournalHUD");
  eng::LogCapture log;
  ASSERT_TRUE(UiDriver::Click(hud->GetJournalButton()->gameObject()));
  EXPECT_TRUE(log.Contains("The window JournalHUD is not in the client yet"));
  EXPECT_EQ(MainMainHUD::Instance.get(), hud);
  // Restores the stub, so that TearDown finds the targets registered as SetUp left them.
  AddProbe("JournalHUD");
}

// The first case goes from 50/400 to 250/400, so the bar moves from 0.125 to 0.625 and the gain
// image shows 0.5. The second goes to level 4 with 20/500 = 0.04, which is less than before, so
// the gain is held at 0 while the ring still pulses and the level badge pulses as well.
TEST_F(MainHudTest, ExperienceChangeFillsTheBarShowsTheGainAndPulses) {
  struct Case {
    int level, experience;
    bool badgePulses;
  } cases[] = {{3, 250, false}, {4, 20, true}};  // a gain; a level-up with an experience drop
  for (const Case& c : cases) {
    Reset();
    LoginController::LoginResponse.data.level = 3;
    LoginController::LoginResponse.data.experience = 50;
    MainMainHUD* hud = OpenHud();
    Frames(120);  // the show's own pulse ends
    const float before = hud->_experienceImage->fillAmount();
    std::vector<std::string> effects;
    screenEffects.playWorldEffect = [&](const std::string& effect, eng::Vector3, float delay) {
      // Only effects asked for with a delay of 1 are noted, so others that play in the meantime
      // can't satisfy the checks.
      if (delay == 1) effects.push_back(effect);
    };
    ScreenEffects::Install(&screenEffects);
    Push(c.level, c.experience);
    const float after = static_cast<float>(c.experience) / ((c.level + 1) * 100);
    // Read straight after the push with no frame between, so the bar jumps to its new value at
    // once and only the gain image and the pulses take time.
    EXPECT_FLOAT_EQ(hud->_experienceImage->fillAmount(), after);
    EXPECT_FLOAT_EQ(hud->_experienceDeltaImage->fillAmount(), std::max(0.0f, after - before));
    EXPECT_EQ(hud->_playerLevelTextArea->text(), std::to_string(c.level));
    EXPECT_NE(std::find(effects.begin(), effects.end(), "ExpUpCanvas"), effects.end());
    EXPECT_EQ(std::find(effects.begin(), effects.end(), "LevelUpCanvas") != effects.end(), c.badgePulses);

    // The pulse scales the parent of the fill image, so the test has to watch that object and not
    // the image.
    eng::Transform* ring = hud->_experienceImage->transform()->parent();
    eng::Transform* badge = hud->_playerLevelArea->transform();
    float ringMax = 0, badgeMax = 0;
    // Both pulses end at the scale they began with, so the peak can be seen only by sampling each
    // frame.
    for (int i = 0; i < 100; ++i) {
      Frames(1);
      ringMax = std::max(ringMax, ring->localScale().x);
      badgeMax = std::max(badgeMax, badge->localScale().x);
    }
    EXPECT_NEAR(ringMax, 1.1f, 1e-4f);
    // Without a level-up the badge must not move at all, so its largest scale stays 1.
    EXPECT_NEAR(badgeMax, c.badgePulses ? 1.25f : 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(ring->localScale().x, 1);
    EXPECT_FLOAT_EQ(badge->localScale().x, 1);
    EXPECT_FLOAT_EQ(hud->_experienceDeltaImage->fillAmount(), 0);  // the gain has faded after 1.5 s
  }
}

// The place is the position of the first entry equal to the player's login, counted from 1: index
// 2 gives "3". The repeated login shows that one marker is spawned, not one per match. A player
// who isn't listed, or a failed request, gives none.
TEST_F(MainHudTest, RatingChangeSpawnsThePlaceMarkerOnlyWhenThePlayerIsOnTheBoard) {
  struct Case {
    bool succeeds;
    std::vector<std::string> users;
    const char* marker;  // nullptr: none
  } cases[] = {
      {true, {"a", "b", "me-login", "me-login"}, "3"},
      {true, {"a", "b"}, nullptr},
      {false, {}, nullptr},
  };
  for (const Case& c : cases) {
    Reset();
    LoginController::LoginResponse.data.rating = 0;
    OpenHud();
    std::vector<std::string> canvasEffects, spawned;
    screenEffects.playCanvasEffect = [&](const std::string& effect, eng::Vector3) { canvasEffects.push_back(effect); };
    // The fake answers inside the call, so the wait seen below belongs to the HUD and not to the
    // request.
    journal.requestLeaderboard = [&c](std::function<void(const JournalCalls::BoardUsers&)> onSuccess, Callback onFailure) {
      if (c.succeeds) onSuccess(c.users);
      else Call(onFailure);
    };
    markers.spawnFadingMarker = [&](const std::string& marker, eng::Transform* target, const std::string& text,
                                    float speed, float life) {
      // These checks run only when a marker is spawned, so the cases without one rest on the empty
      // list at the end.
      EXPECT_EQ(marker, "LeaderPlace");
      EXPECT_NE(target, nullptr);
      EXPECT_EQ(speed, 5);
      EXPECT_EQ(life, 3);
      spawned.push_back(text);
      return true;
    };
    ScreenEffects::Install(&screenEffects);
    JournalCalls::Install(&journal);
    ScreenMarkers::Install(&markers);
    // Level 3 and experience 50 match the profile already loaded, so the rating going from 0 to 12
    // is the only change.
    Push(3, 50, 12);
    EXPECT_EQ(canvasEffects, std::vector<std::string>{"ForpesChangeUp"});
    Frames(50);
    EXPECT_TRUE(spawned.empty());  // one second late
    // Together with the 50 frames above this makes 70, so the marker has to appear somewhere
    // between the two counts.
    Frames(20);
    EXPECT_EQ(spawned, c.marker ? std::vector<std::string>{c.marker} : std::vector<std::string>{});
  }
}

// The leaderboard has answered before Hide is called, so a marker is already waiting. Closing the
// HUD must drop it, and 90 frames go well past the time at which the test above sees it.
TEST_F(MainHudTest, PlaceMarkerIsSkippedOnceTheHudIsClosed) {
  MainMainHUD* hud = OpenHud();
  int spawned = 0;
  journal.requestLeaderboard = [](std::function<void(const JournalCalls::BoardUsers&)> onSuccess, Callback) {
    onSuccess({"me-login"});
  };
  markers.spawnFadingMarker = [&](const std::string&, eng::Transform*, const std::string&, float, float) {
    ++spawned;
    return true;
  };
  JournalCalls::Install(&journal);
  ScreenMarkers::Install(&markers);
  Push(3, 50, 12);
  hud->Hide();
  Frames(90);
  EXPECT_EQ(spawned, 0);
}

// Level 1 lacks the quests permission and level 2 has it. The keeper exists before the show but
// has nothing complete yet, so the banner can only be started by the quest that completes later.
TEST_F(MainHudTest, CompletedQuestAnimatesTheBannerOnlyWithTheQuestsPermission) {
  for (int level : {1, 2}) {
    Reset();
    LoginController::LoginResponse.data.level = level;
    auto* keeper = eng::GameObject::Create("Quests")->AddComponent<DailyQuestController>();
    MainMainHUD* hud = OpenHud();
    eng::ui::RectTransform* banner = hud->_comleteString.get();
    EXPECT_EQ(banner->sizeDelta().x, 0);
    SetCompleteQuests(keeper, 1);
    float widest = 0;
    for (int i = 0; i < 150; ++i) {
      Frames(1);
      // The width is 0 before and after the animation, so the end state alone could not tell a
      // banner that ran from one that never did.
      widest = std::max(widest, banner->sizeDelta().x);
    }
    EXPECT_FLOAT_EQ(widest, level >= 2 ? hud->_completeStringRizeLength : 0) << level;
    EXPECT_EQ(banner->sizeDelta().x, 0);
    // Reset doesn't remove the keeper, and the next pass creates its own.
    eng::Destroy(keeper->gameObject());
  }
}

// The quest completes before any HUD exists to hear of it, so the show itself has to ask the
// keeper. Level 3 from SetUp gives the permission.
TEST_F(MainHudTest, HudShownWhileAQuestWaitsAnimatesTheBannerAtOnce) {
  auto* keeper = eng::GameObject::Create("Quests")->AddComponent<DailyQuestController>();
  SetCompleteQuests(keeper, 1);
  MainMainHUD* hud = OpenHud();
  // The check has to fall inside the animation, since the width returns to 0 at the end.
  Frames(30);
  EXPECT_GT(hud->_comleteString->sizeDelta().x, 0);
}

// Just the first need of each own building counts, and it is bad from 100 up. One such building is
// enough, as in {50, 120}, and a building with no needs at all must be passed over without reading
// its first entry.
TEST_F(MainHudTest, TintIsBadWhenAFirstNeedIsFull) {
  struct Case {
    std::vector<int> firstNeeds;  // -1: a building without needs
    bool bad;
  } cases[] = {{{}, false}, {{99}, false}, {{-1, 100}, true}, {{50, 120}, true}};
  for (const Case& c : cases) {
    Reset();
    int n = 0;
    for (int progress : c.firstNeeds) {
      BuildsController::Build build;
      // Ids b1, b2 and so on keep the buildings apart in the map; a repeated id would leave a
      // single record.
      build._id = "b" + std::to_string(++n);
      if (progress >= 0) {
        build.perksProduce.negative.resize(2);
        build.perksProduce.negative[0].progress = progress;
        // The second need is always full, so the {99} case also shows that it has no say in the
        // tint.
        build.perksProduce.negative[1].progress = 100;
      }
      BuildsController::OnlyMyBuilds.Store(build._id.Text(), build);
    }
    MainMainHUD* hud = OpenHud();
    // Guards the front() below, which needs at least one image.
    ASSERT_FALSE(hud->_iamgesToRecolor.empty());
    EXPECT_EQ(hud->_iamgesToRecolor.front()->color(), c.bad ? hud->_badColor : hud->_goodColor);
    AbstractWindow::DestroyAllwindows();
  }
}

// This fixture loads no city, so the player has no street, while level 6 is high enough for the
// road button. The HUD looks for the street again and again but may log its absence only once, and
// must keep the button hidden.
TEST_F(MainHudTest, MissingStreetSlotIsLoggedOnceWhilePerFrameChecksRun) {
  LoginController::LoginResponse.data.level = 6;
  eng::LogCapture log;
  MainMainHUD* hud = OpenHud();
  Frames(30);
  EXPECT_EQ(log.Count("There is no street me"), 1u);
  EXPECT_FALSE(hud->_roadButtons->activeSelf());
}

TEST_F(MainHudTest, BuildLevelUpIconFliesToTheAvatarAndGoes) {
  MainMainHUD* hud = OpenHud();
  hud->SpawnBuildLevelUpEffect({10, 0, 10});
  eng::Transform* parent = hud->_buildLevelUpEffectParent.get();
  ASSERT_EQ(parent->childCount(), 1);
  // A handle becomes empty when its object is destroyed, so it can be checked after the icon has
  // gone, which a plain pointer could not.
  eng::Handle<eng::GameObject> icon(parent->GetChild(0)->gameObject());
  // The icon must still exist after 60 frames and be gone after 120, which brackets the length of
  // its flight.
  Frames(60);
  ASSERT_TRUE(icon);
  Frames(60);
  EXPECT_FALSE(icon);
}

// Adds a loaded city to the HUD fixture, for tests that need real street slots and segments.
class MainHudStreetTest : public MainHudTest {
 protected:
  void SetUp() override {
    MainHudTest::SetUp();
    test::SceneBuilder().City().Load();
  }
  void TearDown() override {
    // The build points of the loaded city sit in static registries, which are emptied here so that
    // later tests don't find them.
    BuildPoint::ClearRegistries();
    MainHudTest::TearDown();
  }
  static int OpenCount(StreetPoint* slot) {
    int n = 0;
    // A bool adds 0 or 1, so this counts the active segments.
    for (SegmentPoint* s : slot->GetSegmentPoints()) n += s->gameObject()->activeSelf();
    return n;
  }
};

// The road button needs both the level and room for another segment. With one segment open it is
// hidden at level 4 and shown at level 5; the click opens the second, which uses up the allowance,
// so the button goes again.
TEST_F(MainHudStreetTest, RoadButtonFollowsLevelAndOpenedSegmentsAndLengthensTheStreet) {
  StreetPoint* slot = StreetPoint::GetStreetPointById(1);
  // The slot is given to "me", the id in the login profile, because that is the street the HUD
  // looks for.
  slot->Init("me", "street_me");
  slot->OpenAnotherSegment(nullptr);
  Frames(10);
  ASSERT_EQ(OpenCount(slot), 1);
  LoginController::LoginResponse.data.level = 4;
  MainMainHUD* hud = OpenHud();
  EXPECT_FALSE(hud->_roadButtons->activeSelf());
  LoginController::LoginResponse.data.level = 5;
  Frames(1);
  ASSERT_TRUE(hud->_roadButtons->activeSelf());

  ASSERT_TRUE(UiDriver::Click(hud->GetStreetLongerButton()->gameObject()));
  Frames(10);
  EXPECT_EQ(OpenCount(slot), 2);
  EXPECT_FALSE(hud->_roadButtons->activeSelf());  // two segments are the allowance below level 10
  EXPECT_EQ(slot->OnStreetLongered.Count(), 1u);
}

// Uses the real quest window at level 2, the lowest level that shows its button. Going back must
// both bring the HUD up and remove the quest window.
TEST_F(MainHudTest, QuestWindowGoesBackToTheHud) {
  LoginController::LoginResponse.data.level = 2;
  MainMainHUD* hud = OpenHud();
  ASSERT_TRUE(UiDriver::Click(hud->GetQuestsButton()->gameObject()));
  SecondQuestUI* quests = nullptr;
  ASSERT_TRUE(AbstractWindow::GetWindowByType(quests));
  ASSERT_TRUE(UiDriver::Click(quests->_backButton->gameObject()));
  EXPECT_TRUE(MainMainHUD::Instance);
  EXPECT_FALSE(AbstractWindow::ContainsType<SecondQuestUI>());
}

TEST_F(MainHudTest, TutorialRunnerSwitchAndQuestKeeperEvent) {
  TutorialMachine::SetActive(false);  // no runner: nothing happens
  auto* machine = eng::GameObject::Create("Tutorials")->AddComponent<TutorialMachine>();
  TutorialMachine::SetActive(false);
  EXPECT_FALSE(machine->IsActive());
  TutorialMachine::SetActive(true);
  EXPECT_TRUE(machine->IsActive());

  int raised = 0;
  // The handler refers to a local counter and the event is static, so the id is kept and the
  // handler removed before the test ends.
  auto id = DailyQuestController::OnQuestComplete.Add([&raised] { ++raised; });
  EXPECT_FALSE(DailyQuestController::Instance);
  auto* keeper = machine->gameObject()->AddComponent<DailyQuestController>();
  EXPECT_EQ(DailyQuestController::Instance.get(), keeper);
  // The event is raised when the number of complete quests goes from none to some. In 0, 1, 2, 0,
  // -3, 1 that happens at the first 1 and at the last 1, which gives 2; going from 1 to 2 raises
  // nothing.
  for (int count : {0, 1, 2, 0, -3, 1}) SetCompleteQuests(keeper, count);
  EXPECT_EQ(raised, 2);
  EXPECT_TRUE(keeper->HaveCompleteQuests());
  DailyQuestController::OnQuestComplete.Remove(id);
  // Disabling the keeper is enough to clear Instance, without destroying it.
  keeper->SetEnabled(false);
  EXPECT_FALSE(DailyQuestController::Instance);
}

}  // namespace
