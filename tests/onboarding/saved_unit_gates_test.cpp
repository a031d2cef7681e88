// The start gates a saved unit offers its subclasses: its completion, kept once seen, the 30-second rule over the
// newest save, and the reset of its record.
#include <gtest/gtest.h>

#include <vector>

#include "core/account/main_tutorial_controller.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "tests/onboarding/onboarding_fixture.h"
#include "tutorial/root_tutorial_unit.h"

namespace {

using Scenario = MainTutorialController::TutorScenario;
using test::ScriptedTransport;

// Opens the protected gates of RootTutorialUnit to the tests through a unit that never starts by
// itself. It stands for scenario 9 with last step 4, and the tests below write records straight
// into the login response's guide and ask the gates about them. The reset is the one call here
// that goes to the server.
class GateUnit : public RootTutorialUnit {
 public:
  int GetPriority() override { return 0; }
  bool CanStart() override { return false; }
  void StartTutorialProcess(Callback, Callback) override {}
  int MyScenarioId() override { return 9; }
  int MyScenarioLastStep() override { return 4; }

  using RootTutorialUnit::IsIComplete;
  using RootTutorialUnit::ResetSave;
  using RootTutorialUnit::TimeHasPassed;
};

class SavedUnitGatesTest : public test::OnboardingTest {
 protected:
  // Replaces the whole guide, with each record stored as JSON text; an empty list leaves no
  // records at all.
  static void SetGuide(const std::vector<Scenario>& records) {
    auto& guide = LoginController::LoginResponse.data.guide;
    guide.clear();
    for (const Scenario& record : records) guide.push_back({eng::json::ToJson(record)});
  }
};

// At time 1000 a save at 969 is 31 s old and passes, while one at 970 is exactly 30 s old and does
// not. The refusing save belongs to scenario 5, already completed and not the unit's own. With no
// records the time counts as passed.
TEST_F(SavedUnitGatesTest, TimeHasPassedThirtySecondsAfterTheNewestSaveOfAnyScenario) {
  struct Case {
    std::vector<Scenario> records;
    bool passed;
  };
  auto* unit = AddUnit<GateUnit>(MakeMachine(), "Gate");
  // The server's time is 1000 now.
  LoginController::SetLoginResponse(LoginController::LoginResponse);
  LoginController::LoginResponse.timestamp = 1000;
  for (const Case& c : {Case{{}, true}, Case{{{3, 1, false, 969}, {5, 2, true, 100}}, true},
                        Case{{{3, 1, false, 969}, {5, 2, true, 970}}, false}}) {
    SCOPED_TRACE(c.records.size());
    SetGuide(c.records);
    EXPECT_EQ(unit->TimeHasPassed(), c.passed);
  }
}

TEST_F(SavedUnitGatesTest, CompletionIsKeptOnceSeenUntilTheResetWhichSavesStepZero) {
  // The request is never answered, so the checks after the reset hold without the server's reply.
  _server.Answer("/user/edit", ScriptedTransport::Never());
  auto* unit = AddUnit<GateUnit>(MakeMachine(), "Gate");
  EXPECT_FALSE(unit->IsIComplete());
  SetGuide({{9, 4, true, 0}});
  EXPECT_TRUE(unit->IsIComplete());
  // The record is taken away to show that the answer now comes from what the unit remembers.
  SetGuide({});
  EXPECT_TRUE(unit->IsIComplete()) << "once true it is not read again";

  unit->ResetSave();
  EXPECT_FALSE(unit->IsIComplete());
  auto sent = _server.RequestsTo("/user/edit");
  ASSERT_EQ(sent.size(), 1u);
  // The fallback of -1 keeps a missing Step from passing as a saved 0.
  EXPECT_EQ(eng::json::Parse(sent[0].body).value()["guide"][0].value("Step", -1), 0);
  EXPECT_FALSE(unit->IsRunNow()) << "the reset's save is no task of the list";
}

}  // namespace
