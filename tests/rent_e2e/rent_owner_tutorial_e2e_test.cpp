// The rent-owner tutorial against the local game server: a player who reaches the rent level and opens the
// rent screen of his plot is led to change its rent and save the price, with each step kept on the server.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/account/main_tutorial_controller.h"
#include "core/util/permissions.h"
#include "engine/json/json_read.h"
#include "engine/text/localization.h"
#include "screens/pop_up_level_up.h"
#include "tests/rent_e2e/rent_e2e_fixture.h"
#include "tutorial/hand_points.h"
#include "tutorial/helper_controller.h"
#include "tutorial/tutor_pop_up_curator.h"

namespace {

using eng::json::Document;
using eng::ui::UiDriver;
using namespace std::chrono_literals;

class RentOwnerTutorialE2E : public test::RentE2E {
 protected:
  void SetUp() override {
    _tutorials = true;
    RentE2E::SetUp();
  }
  // Every saved tutorial but the rent owner's completed, as for a player who has seen the others.
  void CompleteAllLessonsButRent() {
    Document guide = Document::array();
    for (int id = 0; id <= 20; ++id)
      if (id != 9) guide.push_back({{"Id", id}, {"Step", 100}, {"Completed", true}, {"LastSaveTime", 0}});
    Document reply = Server().Control("/user/edit", {{"token", _owner.token}, {"guide", guide}});
    ASSERT_EQ(reply.value("status", ""), "ok") << reply.dump();
  }
  // The server's record of scenario 9: its step, 0 without one.
  int ServerStep(bool* completed = nullptr) {
    Document profile = Server().Control("/user/edit", {{"token", _owner.token}});
    for (const auto& record : profile["data"]["guide"])
      if (record.value("Id", -1) == 9) {
        if (completed) *completed = record.value("Completed", false);
        return record.value("Step", 0);
      }
    return 0;
  }
  static void AnswerCurator(const std::string& key) {
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(TutorPopUpCurator::Instance); }, 15s)) << key;
    Settle(40);
    TutorPopUpCurator* curator = TutorPopUpCurator::Instance.get();
    ASSERT_NE(curator, nullptr);
    EXPECT_EQ(curator->_messageTextArea->text(), eng::Localization::Get(key));
    ASSERT_TRUE(UiDriver::Click(curator->GetOkButton()->gameObject()));
    ASSERT_TRUE(RunUntil([] { return eng::GameObject::FindObjectsOfType<TutorPopUpCurator>().empty(); }));
  }
  // The pointer hand stands on the button's centre in this frame or the next.
  static bool HandOn(const eng::ui::Button* button) {
    return RunUntil([button] {
      if (!HelperController::Instance || !button) return false;
      for (const auto& figure : HelperController::Instance->_gestures)
        if (figure && figure->gameObject()->activeSelf() && figure->position() == ScreenCenterOf(button->gameObject())) return true;
      return false;
    }, 5s);
  }
};

TEST_F(RentOwnerTutorialE2E, APlayerReachingTheRentLevelIsLedThroughPricingHisPlotAndEachStepIsKept) {
  CompleteAllLessonsButRent();
  Server().Control("/_control/players/grant", {{"userId", _owner.id}, {"level", Permissions::RentLevel - 1}});
  SignInAs("", _owner.id);
  EXPECT_EQ(ServerStep(), 0);

  Server().Control("/_control/players/grant", {{"userId", _owner.id}, {"level", Permissions::RentLevel}});
  ASSERT_TRUE(RunUntil([] { return LoginController::LoginResponse.data.level == Permissions::RentLevel; }, 10s));
  // The level-up notice comes first; the player closes it.
  if (RunUntil([] { return static_cast<bool>(PopUpLevelUp::Instance); }, 3s)) {
    Settle(40);
    ASSERT_TRUE(UiDriver::Click(PopUpLevelUp::Instance->_hideButton->gameObject()));
    ASSERT_TRUE(RunUntil([] { return eng::GameObject::FindObjectsOfType<PopUpLevelUp>().empty(); }));
  }
  EXPECT_FALSE(TutorPopUpCurator::Instance) << "nothing before the rent screen";

  LongPress(RentPoint(), "ExpandedRentOwner");
  AnswerCurator("tutorial_9_1_curator_value");
  ASSERT_TRUE(RunUntil([this] { return ServerStep() == 1; }, 10s));

  SecondExpandedRentOwner* owner = SecondExpandedRentOwner::Instance.get();
  ASSERT_NE(owner, nullptr);
  ASSERT_TRUE(HandOn(owner->GetChangeRentButton())) << "on the change-rent button";
  ASSERT_TRUE(UiDriver::Click(owner->GetChangeRentButton()->gameObject()));
  PopUpChangeRentPriceDialog* price = WaitFor(PopUpChangeRentPriceDialog::Instance);
  ASSERT_NE(price, nullptr);
  ASSERT_TRUE(RunUntil([this] { return ServerStep() == 2; }, 10s));

  ASSERT_TRUE(HandOn(price->GetSaveButton())) << "on the save button";
  ASSERT_TRUE(UiDriver::Click(price->GetSaveButton()->gameObject()));
  ASSERT_TRUE(RunUntil([] { return eng::GameObject::FindObjectsOfType<PopUpChangeRentPriceDialog>().empty(); }, 10s));
  ASSERT_TRUE(RunUntil([this] { return ServerStep() == 3; }, 10s));

  AnswerCurator("tutorial_9_2_curator_value");
  bool completed = false;
  ASSERT_TRUE(RunUntil([&] { return ServerStep(&completed) == 4; }, 10s));
  EXPECT_TRUE(completed);
  EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(9));
}

}  // namespace
