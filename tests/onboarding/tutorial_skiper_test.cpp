// The skip-all-tutorials button: 20 completed records sent whole, the running unit killed, the overlays gone.
#include <gtest/gtest.h>

#include "core/account/main_tutorial_controller.h"
#include "core/ui/main_layer_controller.h"
#include "engine/json/json_read.h"
#include "tests/onboarding/onboarding_fixture.h"
#include "core/util/permissions.h"
#include "tutorial/pop_up_intro.h"
#include "tutorial/scenario_no_zero.h"
#include "tutorial/tutor_pop_up_curator.h"
#include "tutorial/tutorial_skiper.h"

namespace {

using test::ScriptedTransport;

// Presses the skip button while the first scenario runs and shows its intro, then checks the
// request, the local state and the screen. The server never replies, so the kill, the permission
// and the completed flags seen afterwards come from the client alone. The frames at the end let
// the overlays close and give the machine the chance to start the scenario again, which it must
// not do.
class TutorialSkiperTest : public test::OnboardingTest {};

TEST_F(TutorialSkiperTest, SendsTwentyCompletedRecordsKillsTheRunningScenarioAndLeavesTheMainHud) {
  _server.Answer("/user/edit", ScriptedTransport::Never());
  TutorialMachine* machine = MakeMachine();
  auto* scenario = AddUnit<ScenarioNoZero>(machine, "ScenarioNoZero");
  FinishStartUp();
  Frames(3);
  ASSERT_TRUE(scenario->IsRunNow());
  ASSERT_TRUE(PopUpIntro::Instance) << "the scenario shows the intro";

  machine->gameObject()->AddComponent<TutorialSkiper>()->SkipTutor();
  EXPECT_FALSE(scenario->IsRunNow());
  EXPECT_TRUE(Permissions::HavePermission(PermissionType::PremiumShop));

  auto sent = _server.RequestsTo("/user/edit");
  ASSERT_EQ(sent.size(), 1u);
  const eng::json::Document guide = eng::json::Parse(sent[0].body).value()["guide"];
  ASSERT_EQ(guide.size(), 20u);
  // The position in the array equals the scenario's id, so this also checks the order and that
  // none of 0 to 19 is missing or doubled.
  for (int id = 0; id < 20; ++id) {
    SCOPED_TRACE(id);
    const auto& record = guide[static_cast<size_t>(id)];
    EXPECT_EQ(record.value("Id", -1), id);
    EXPECT_EQ(record.value("Step", -1), 100);
    EXPECT_TRUE(record.value("Completed", false));
    EXPECT_EQ(record.value("LastSaveTime", int64_t{-1}), 0);
  }
  EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(0)) << "seen at once, before the reply";
  // The records end at 19, so 20 is the first id left untouched.
  EXPECT_FALSE(MainTutorialController::GetScenarioCompleted(20));

  Frames(60);
  EXPECT_FALSE(PopUpIntro::Instance);
  EXPECT_EQ(PopUpLayerController::CurrentPopUpsCount(), 0);
  ASSERT_NE(MainLayerController::ActualWindow(), nullptr);
  EXPECT_EQ(MainLayerController::ActualWindow()->gameObject()->name(), "MainHUD(Clone)");
  EXPECT_FALSE(scenario->IsRunNow()) << "the completed scenario does not start again";
  // Still one request after 60 frames: nothing saved a step or repeated the skip meanwhile.
  EXPECT_EQ(_server.RequestsTo("/user/edit").size(), 1u);
}

}  // namespace
