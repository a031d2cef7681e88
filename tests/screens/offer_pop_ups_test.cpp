// The offer and reward pop-ups: the rating reward's place and claim whatever the board answers, the survival
// offer's advert and its reset button across offers, and the construction boost's advert and bar, also as the
// building screen opens it.
#include <cmath>
#include <string>

#include "core/account/reward_claims.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/leaderboard_controller.h"
#include "hud/main_main_hud.h"
#include "hud/main_perking_hud.h"
#include "hud/offer_pop_ups.h"
#include "screens/offer_pop_up_links.h"
#include "screens/pop_up_award_money.h"
#include "screens/pop_up_boos_building_dialog.h"
#include "screens/pop_up_survival_offering_dialog.h"
#include "tests/hud/building_screens_fixture.h"
#include "tests/screens/dialog_fixture.h"

namespace {

using eng::ui::UiDriver;
using Reward = LoginController::Response::Data::Reward;
using test::ScriptedTransport;

// The player has one unclaimed reward of 750 in region r1. The tests open the pop-ups through the
// same window layers as the game and judge them by their widgets and by the requests the scripted
// server received.
class OfferPopUpsTest : public test::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The record of claims outlives a test, so it is cleared on both sides. Otherwise a claim of
    // top-1 in one test would keep the reward from being offered in the next.
    RewardClaims::ResetForTests();
    OfferPopUpLinks::Install();
    auto& profile = LoginController::LoginResponse.data;
    // The region becomes part of the board's address, /region/r1/topUsers, and the login is the
    // text that marks the player's own row in Board.
    profile.regionId = "r1";
    profile.login = "my-login";
    profile.balance = 5000;
    profile.rewards = {Reward{{0}, 750, "top-1", "topScores", 0}};
  }
  void TearDown() override {
    // The login response is static, so the reward must not stay behind for other tests.
    LoginController::LoginResponse.data.rewards.clear();
    RewardClaims::ResetForTests();
    DialogTest::TearDown();
  }
  // A board of 9 users with the player at place own (0: not on it).
  static std::string Board(int own) {
    // Rows count from 1 to 9, and only the row numbered own has my-login as its user. Board(7)
    // puts the player seventh. Board(0) matches no row, so all nine are strangers.
    std::string users;
    for (int i = 1; i <= 9; ++i)
      users += (i > 1 ? "," : "") + std::string(R"({"userId":"p)") + std::to_string(i) + R"(","user":")" +
               (i == own ? "my-login" : "Name " + std::to_string(i)) + R"(","name":"Name","scores":1,"level":1,"rating":1,"createdAt":0})";
    return R"({"users":[)" + users + R"(],"nextCalc":0})";
  }
  // The award pop-up opened the way the HUD opens it, filled with the profile's reward.
  static PopUpAwardMoney* OpenAward() {
    // The callback fills the window as part of showing it, and copies nothing itself: it reads the
    // first reward of the profile, so the list must not be empty here.
    PopUpLayerController::ShowWindow(PopUpAwardMoney::kWindowName, [](AbstractWindow* window) {
      OfferPopUps::Current().InitAwardMoney(window, LoginController::LoginResponse.data.rewards.front());
    });
    // These frames let the board's reply come in and the place be written before a test reads the
    // text.
    Frames(60);
    return PopUpAwardMoney::Instance.get();
  }
};

TEST_F(OfferPopUpsTest, TheAwardShowsThePlaceTheBoardGivesAndClaimsWhateverItAnswers) {
  struct Case {
    const char* what;
    ScriptedTransport::Reply board;
    bool busy;  // another board request runs when the pop-up asks
    const char* place;
  } cases[] = {
      {"place 7", ScriptedTransport::Ok(Board(7)), false, "7"},
      {"not on the board", ScriptedTransport::Ok(Board(0)), false, "?"},
      {"the board refused", ScriptedTransport::Error("region closed"), false, "?"},
      {"a board request running", ScriptedTransport::Ok(Board(7), 1000, 200), true, "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RewardClaims::ResetForTests();
    LoginController::LoginResponse.data.rewards = {Reward{{0}, 750, "top-1", "topScores", 0}};  // the claim's reply took it
    // Each round has its own transport with no recorded requests, so exactly one claim can be
    // expected every time.
    test::ScriptedTransport server;
    server.Answer("/region/r1/topUsers", c.board);
    server.Answer("/user/claimreward", ScriptedTransport::Ok(test::Profile(R"("rewards":[])")));
    // This request is still waiting for its delayed reply when OpenAward has run its 60 frames.
    // The pop-up therefore gets no place and shows a question mark, although the board does list
    // the player seventh.
    if (c.busy) LeaderboardController::GetLeaderboard({}, {});
    PopUpAwardMoney* award = OpenAward();
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(award->_placeTextArea->text(), c.place);
    const std::string description = award->_descriptionTextArea->text();
    // The blanks on both sides make the match exact: place 7 is not found in place 70.
    EXPECT_NE(description.find(std::string("place ") + c.place + " "), std::string::npos) << description;
    EXPECT_NE(description.find("750"), std::string::npos) << description;

    eng::LogCapture log;
    ASSERT_TRUE(UiDriver::Click(award->_getAwardButton->gameObject()));
    EXPECT_FALSE(IsOpen<PopUpAwardMoney>()) << "the claim closes the pop-up at once";
    ASSERT_EQ(server.RequestsTo("/user/claimreward").size(), 1u);
    EXPECT_EQ(server.RequestsTo("/user/claimreward")[0].body, R"({"token":"secret-token","rewardId":"top-1"})");
    EXPECT_TRUE(log.Contains("Reward success"));
    // The wait belongs inside the round, so that the delayed reply arrives while this round's
    // server still exists.
    Frames(220);  // the busy board's reply
  }
}

TEST_F(OfferPopUpsTest, AClaimThatRunsOrSucceededIsNeitherSentAgainNorOfferedByTheHud) {
  _server.Answer("/region/r1/topUsers", ScriptedTransport::Ok(Board(3)));
  // The reply still lists the reward, as a profile reply that left before the claim would.
  const std::string stale = test::Profile(R"("rewards":[{"data":{"days":0},"amount":750,"_id":"top-1","name":"topScores","timestamp":0}])");
  // The reply is held back long enough for the second tap and the first HUD show to happen while
  // the claim runs. The 60 frames further down then let it succeed.
  _server.Answer("/user/claimreward", ScriptedTransport::Ok(stale, 1000, 30));
  PopUpAwardMoney* award = OpenAward();
  ASSERT_NE(award, nullptr);
  ASSERT_TRUE(UiDriver::Click(award->_getAwardButton->gameObject()));
  // The result is not asserted, because the first tap has already closed the pop-up and this one
  // may find nothing to hit. What counts is the single request at the end.
  UiDriver::Click(award->_getAwardButton->gameObject());

  MainLayerController::ShowWindow(MainMainHUD::kWindowName);  // while the claim runs
  EXPECT_FALSE(IsOpen<PopUpAwardMoney>());
  Frames(60);
  // Hiding and showing again makes the HUD decide anew whether there is a reward to offer.
  MainMainHUD::Instance->Hide();
  Frames(60);
  MainLayerController::ShowWindow(MainMainHUD::kWindowName);  // after it succeeded
  // The stale reply has put top-1 back into the profile, so it is the remembered claim that keeps
  // the HUD from offering it.
  EXPECT_FALSE(IsOpen<PopUpAwardMoney>());
  EXPECT_EQ(_server.RequestsTo("/user/claimreward").size(), 1u);
}

TEST_F(OfferPopUpsTest, ARefusedClaimLeavesTheRewardForTheHudsNextShow) {
  _server.Answer("/region/r1/topUsers", ScriptedTransport::Ok(Board(3)));
  _server.Answer("/user/claimreward", ScriptedTransport::Error("no such reward"));
  PopUpAwardMoney* award = OpenAward();
  ASSERT_NE(award, nullptr);
  eng::LogCapture log;
  ASSERT_TRUE(UiDriver::Click(award->_getAwardButton->gameObject()));
  EXPECT_FALSE(IsOpen<PopUpAwardMoney>());
  EXPECT_TRUE(log.Contains("Reward failure"));
  // The reward is still in the profile and the failed claim no longer blocks it, so this show
  // opens the award again and asks the board for the place once more.
  MainLayerController::ShowWindow(MainMainHUD::kWindowName);
  Frames(60);
  ASSERT_NE(PopUpAwardMoney::Instance.get(), nullptr) << "offered again";
  EXPECT_EQ(PopUpAwardMoney::Instance->_placeTextArea->text(), "3");
}

TEST_F(OfferPopUpsTest, TheSurvivalOffersResetAppearsAfterAnAdvertAndGoesWithAConfirmedReset) {
  _server.Answer("/ads/startview", ScriptedTransport::Ok(R"({"activated":false,"_id":"view-1","name":"fixed","amount":100,"createdAt":0})"));
  // The reset is refused by the server, and the steps still expect the first-fail key to be gone
  // afterwards: the confirmation removes it, whatever the answer.
  _server.Answer("/user/bankrupt", ScriptedTransport::Error("not now"));
  eng::PlayerPrefs::DeleteKey(PopUpSurvivalOfferingDialog::_firstFailParam);
  enum class Tap { Watch, ResetNo, ResetYes, Hide };
  // The rows depend on their order, since each starts with the key the previous one left.
  // resetShown therefore equals the firstFailAfter of the row above, and is false in the first row
  // because the key was just deleted.
  const struct Step {
    const char* what;
    bool resetShown;
    Tap tap;
    bool firstFailAfter;
  } steps[] = {
      {"the very first offer", false, Tap::Hide, false},
      {"no advert taken yet", false, Tap::Watch, true},
      {"after the advert", true, Tap::ResetNo, true},
      {"after a declined reset", true, Tap::ResetYes, false},
      {"after a confirmed reset", false, Tap::Hide, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    auto* offer = Open<PopUpSurvivalOfferingDialog>(PopUpSurvivalOfferingDialog::kWindowName);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(PopUpSurvivalOfferingDialog::Instance.get(), offer);
    EXPECT_EQ(offer->_resetButton->gameObject()->activeSelf(), step.resetShown);
    switch (step.tap) {
      case Tap::Watch: {
        ASSERT_TRUE(UiDriver::Click(offer->_watchAddButton->gameObject()));
        Frames(2);
        // The registered view goes to the advert service, which says here that no advert is ready.
        YesNoDialog* warning = YesNoDialog::GetLastInstance();
        ASSERT_NE(warning, nullptr);
        EXPECT_EQ(warning->_descTextArea->text(), eng::Localization::Get("YesNoDialog_MonetizationNotReady"));
        // The warning is closed so that GetLastInstance in the next step can only return that
        // step's own question.
        warning->Hide();
        break;
      }
      case Tap::Hide:
        ASSERT_TRUE(UiDriver::Click(offer->_hideButton->gameObject()));
        break;
      case Tap::ResetNo:
      case Tap::ResetYes: {
        ASSERT_TRUE(UiDriver::Click(offer->_resetButton->gameObject()));
        YesNoDialog* question = YesNoDialog::GetLastInstance();
        ASSERT_NE(question, nullptr);
        ASSERT_TRUE(UiDriver::Click((step.tap == Tap::ResetYes ? question->GetYesButton() : question->GetNoButton())->gameObject()));
        Frames(2);
        EXPECT_EQ(YesNoDialog::GetLastInstance(), nullptr) << "either answer closes the question";
        // The offer is closed by hand in this branch, so the check after the switch holds here
        // too. The other branches close it through their own buttons.
        offer->Hide();
        break;
      }
    }
    EXPECT_FALSE(IsOpen<PopUpSurvivalOfferingDialog>());
    // The presence of the key is what matters, not its value.
    EXPECT_EQ(eng::PlayerPrefs::HasKey(PopUpSurvivalOfferingDialog::_firstFailParam), step.firstFailAfter);
  }
  // Counted over all five steps: only the second one watches an advert.
  ASSERT_EQ(_server.RequestsTo("/ads/startview").size(), 1u);
  EXPECT_EQ(_server.RequestsTo("/ads/startview")[0].body, R"({"token":"secret-token","name":"fixed"})");
  ASSERT_EQ(_server.RequestsTo("/user/bankrupt").size(), 1u) << "only the confirmed reset is sent";
  EXPECT_EQ(_server.RequestsTo("/user/bankrupt")[0].body, R"({"token":"secret-token","full":false})");
}

TEST_F(OfferPopUpsTest, TheBoostBarSwingsBetweenItsBounds) {
  // The value swings by 0.0755 around 0.6935 as the sine of 2.2 t. At t = pi / 4.4 the angle is pi
  // / 2, giving the top, 0.769. At three times that it is 3 pi / 2, giving the bottom, 0.618. At t
  // = 10 the angle is 22.
  const struct Case {
    float t, value;
  } cases[] = {{0, 0.6935f}, {3.14159265f / 4.4f, 0.769f}, {3 * 3.14159265f / 4.4f, 0.618f}, {10, 0.6935f + 0.0755f * std::sin(22.0f)}};
  for (const Case& c : cases) EXPECT_NEAR(PopUpBoosBuildingDialog::BoostValue(c.t), c.value, 1e-5) << "t = " << c.t;

  auto* boost = Open<PopUpBoosBuildingDialog>(PopUpBoosBuildingDialog::kWindowName);
  ASSERT_NE(boost, nullptr);
  // The bar may have been set slightly before the time read here. It moves at most 0.0755 * 2.2,
  // about 0.17 a second, so a tolerance of 0.01 covers roughly 0.06 seconds.
  EXPECT_NEAR(boost->_boostSlider->value(), PopUpBoosBuildingDialog::BoostValue(eng::Time::time()), 0.01);
}

TEST_F(OfferPopUpsTest, TheBoostsAdvertSpeedsUpTheBuildingItWasFilledWith) {
  _server.Answer("/ads/startview", ScriptedTransport::Ok(R"({"activated":false,"_id":"view-2","name":"buildfaster30","amount":0,"createdAt":0})"));
  // Only the id is filled in, since that is what has to travel from InitBoostBuilding to the
  // buildId of the advert request.
  BuildsController::Build build;
  build._id = "b-7";
  PopUpLayerController::ShowWindow(PopUpBoosBuildingDialog::kWindowName,
                                   [build](AbstractWindow* window) { OfferPopUps::Current().InitBoostBuilding(window, build); });
  Frames(60);
  PopUpBoosBuildingDialog* boost = PopUpBoosBuildingDialog::Instance.get();
  ASSERT_NE(boost, nullptr);
  ASSERT_TRUE(UiDriver::Click(boost->_watchAdsButton->gameObject()));
  EXPECT_FALSE(IsOpen<PopUpBoosBuildingDialog>()) << "it closes once the request is sent";
  // No frames are run after the tap, so the request has to go out with the tap itself.
  ASSERT_EQ(_server.RequestsTo("/ads/startview").size(), 1u);
  EXPECT_EQ(_server.RequestsTo("/ads/startview")[0].body, R"({"token":"secret-token","name":"buildfaster30","buildId":"b-7"})");
}

}  // namespace

namespace {

// Uses the building screens' fixture for its Record and Select helpers. The setup of
// OfferPopUpsTest does not run here, so the test installs the pop-up links itself.
class BoostFromBuildingScreenTest : public test::BuildingScreensTest {};

TEST_F(BoostFromBuildingScreenTest, TheScreensBoostButtonOffersTheAdvertOfTheSelectedConstruction) {
  OfferPopUpLinks::Install();
  _server.Answer("/ads/startview", ScriptedTransport::Ok(R"({"activated":false,"_id":"view-3","name":"buildfaster30","amount":0,"createdAt":0})"));
  Build build = Record("c1", "A", 0);
  // Giving the record a building part makes it a running construction. It starts now and finishes
  // 3600 later, far beyond the frames this test runs, so the boost is still on offer when the
  // button is tapped.
  build.building = Build::Building{};
  build.building->start = LoginController::GetServerEstimatedTime();
  build.building->finish = build.building->start + 3600;
  // The record is stored before it is selected, and selected before the HUD opens, so the HUD
  // finds the construction when it is shown.
  BuildsController::UpdateBuild(build);
  Select("c1");
  MainLayerController::ShowWindow(MainPerkingHUD::kWindowName);
  Frames(30);
  ASSERT_NE(MainPerkingHUD::Instance.get(), nullptr);
  ASSERT_TRUE(UiDriver::Click(MainPerkingHUD::Instance->GetMailHUD()._adsForFastBuildingButton->gameObject()));
  Frames(60);
  PopUpBoosBuildingDialog* boost = PopUpBoosBuildingDialog::Instance.get();
  ASSERT_NE(boost, nullptr);
  ASSERT_TRUE(UiDriver::Click(boost->_watchAdsButton->gameObject()));
  ASSERT_EQ(_server.RequestsTo("/ads/startview").size(), 1u);
  // c1 was never handed to the pop-up by the test, so its appearance here proves that the screen
  // passed on the selected building.
  EXPECT_EQ(_server.RequestsTo("/ads/startview")[0].body, R"({"token":"secret-token","name":"buildfaster30","buildId":"c1"})");
}

}  // namespace
