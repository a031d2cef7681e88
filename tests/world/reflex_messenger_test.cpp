// The city's reactions to server events: ownership changes, raid orders, the racket and deposit messages and
// the rent congratulation, observed through their hooks, the camera rig and the recorded sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ambience/shared_sound_controller.h"
#include "core/account/network_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/ui/ui_node.h"
#include "game/web_socket_controller.h"
#include "tests/support/city_fakes.h"
#include "tests/world/two_streets_fixture.h"
#include "world/build_reflex_messenger.h"
#include "world/cam_mover.h"
#include "world/team_color_setter.h"

namespace {

// Feeds building records and socket events into the city and compares the reactions as plain text.
// The fake hooks append a line to a shared list of notes, the headless audio backend keeps the
// voices it started, and the rig's pivot tells whether the camera moved. Player "A" is the one
// logged in, and "B" is his neighbour. Tests that run several rows clear the notes and sounds
// before the step they judge, since both lists only grow.
class ReflexMessengerTest : public test::TwoStreetsTest {
 protected:
  void SetUp() override {
    TwoStreetsTest::SetUp();
    // The profile is copied, changed and handed back through the setter, so level and timestamp
    // arrive together.
    LoginController::Response profile = LoginController::LoginResponse;
    profile.data.level = 20;
    profile.timestamp = 10000;
    LoginController::SetLoginResponse(profile);

    sounds = eng::HeadlessAudioBackend::Install();
    eng::AudioClip::ClearRegistry();
    auto* ambience = eng::GameObject::Create("Ambience");
    auto* sound = ambience->AddComponent<SharedSoundController>();
    sound->_audioSource = ambience->AddComponent<eng::AudioSource>();
    // The clips are registered under the names that Played() later reads back from the voices.
    for (const char* clip : {"YouCatchBuild", "YouLoseBuild", "Raid"})
      sound->_audios.push_back({clip, eng::AudioClip::Register(clip, 1), 0.3f});

    auto* cameraObject = eng::GameObject::Create("Main Camera");
    cameraObject->AddComponent<eng::Camera>()->SetPixelSize(200, 200);
    rig = eng::GameObject::Create("Rig")->AddComponent<CamMover>();
    rig->_originPoint = eng::GameObject::Create("Pivot")->transform();
    rig->_defaultCamPoint = eng::GameObject::Create("CamPoint")->transform();
    rig->_minMaxValue = {5, 100};
    rig->_zoomSteps = {{10, 20, 30, true, false, 100, 300, 0}, {50, 45, 40, false, false, 200, 800, 0},
                       {100, 60, 80, false, true, 300, 1500, 0}};
    network = eng::GameObject::Create("Network")->AddComponent<NetworkController>();
    // The start-up counts as finished from here on; a test that needs an unfinished one has to
    // make a new controller.
    network->MarkInitDoneForTests();
    messenger = eng::GameObject::FindObjectsOfType<BuildReflexMessenger>().at(0);
    Frames(1);

    effects.recolor = [this](eng::Vector3, const std::string& owner) { Note("recolour " + owner); };
    effects.attack = [this](eng::Vector3, const std::string& raider) { Note("attack " + raider); };
    // The optional parts of a message become suffixes: a click callback adds " with action" and
    // addToOk adds " after", so one string comparison covers all four arguments.
    rules.showBankMessage = [this](const std::string& name, int64_t amount, Callback onClick, bool addToOk) {
      Note("message " + name + " " + std::to_string(amount) + (onClick ? " with action" : "") + (addToOk ? " after" : ""));
    };
    rules.isPlayerRacketable = [] { return true; };
    // The installed pointers refer to members of this fixture, so TearDown has to take them out
    // again before the fixture is destroyed.
    ReflexEffects::Install(&effects);
    RacketAndBankRules::Install(&rules);
    FeatureWindows::Install(&windows);
  }
  void TearDown() override {
    ReflexEffects::Install(nullptr);
    RacketAndBankRules::Install(nullptr);
    FeatureWindows::Install(nullptr);
    PopUpLayerController::ResetForTests();
    eng::AudioBackend::Set(nullptr);
    eng::AudioClip::ClearRegistry();
    TwoStreetsTest::TearDown();
  }

  void Note(std::string line) { notes.push_back(std::move(line)); }
  // Lists clip names in the order in which the voices started, including repeats.
  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    for (const eng::AudioVoice& voice : sounds->started) names.push_back(voice.clip->name());
    return names;
  }
  eng::Vector3 Pivot() const { return rig->GetOrigin()->position(); }

  test::FakeReflexEffects effects;
  test::FakeRacketAndBankRules rules;
  test::FakeFeatureWindows windows;
  std::vector<std::string> notes;
  eng::HeadlessAudioBackend* sounds = nullptr;
  CamMover* rig = nullptr;
  NetworkController* network = nullptr;
  BuildReflexMessenger* messenger = nullptr;
};

// Each row places a building with its old owner, forgets the reactions to that, then sends the
// same id with a new owner and point. Only the second update is judged.
TEST_F(ReflexMessengerTest, OwnershipChangesAnswerByWhoseBuildingMovedWhere) {
  struct Case {
    const char* label;
    const char* oldOwner;
    int oldPoint;  // on the old owner's street; -1: no point of his
    const char* newOwner;
    int newPoint;
    bool initDone;
    std::vector<std::string> notes;
    std::vector<std::string> sounds;
    bool orbit;
    bool oldColour;  // the building wears its previous owner's colour for a while
  };
  // Points 1 of "A" and 0 of "B" share a cell; point 3 of "B" lies away from the player. The orbit lasts
  // ten seconds, so the capture comes last.
  const std::vector<Case> cases{
      {"a capture during the start-up's load", "B", 0, "A", 1, false, {}, {}, false, false},
      {"the player loses his building", "A", 1, "B", 0, true, {"recolour B"}, {"YouLoseBuild"}, false, true},
      {"a neighbour captures a building away from the player", "C", -1, "B", 3, true, {"recolour B"}, {}, false, false},
      {"the player's building moves between his points", "A", 1, "A", 2, true, {"recolour A"}, {}, false, false},
      {"the player captures a neighbour's building", "B", 0, "A", 1, true, {"recolour A"}, {"YouCatchBuild"}, true, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Nothing here takes the finished mark back, so each row gets a fresh controller. The first
    // row leaves it unmarked and must stay silent, although its ownership change is the same as in
    // the last row.
    eng::Destroy(network->gameObject());
    network = eng::GameObject::Create("Network")->AddComponent<NetworkController>();
    if (c.initDone) network->MarkInitDoneForTests();
    const std::string id = "b" + std::to_string(n++);
    StreetPoint* oldStreet = c.oldOwner == std::string("A") ? a : b;
    StreetPoint* newStreet = c.newOwner == std::string("A") ? a : b;
    // Record() needs some point to describe, so a row with -1 borrows point 3 and the next line
    // overwrites the street id. The building then is known to belong to "C" without standing on
    // either street.
    Build before = Record(id, c.oldOwner, oldStreet->GetBuildPoints()[c.oldPoint < 0 ? 3 : c.oldPoint]);
    if (c.oldPoint < 0) before.location.streetId = "sC";
    BuildsController::UpdateBuild(before);
    Frames(1);
    notes.clear();
    sounds->started.clear();
    // Puts the pivot back to the origin, so a camera move from the previous row is not carried
    // over.
    rig->GoToPoint({0, 0, 0});
    Frames(1);

    // The id is the one used above, which makes this a change of an existing building and not a
    // new one.
    BuildsController::UpdateBuild(Record(id, c.newOwner, newStreet->GetBuildPoints()[c.newPoint]));
    Frames(3);
    EXPECT_EQ(notes, c.notes);
    EXPECT_EQ(Played(), c.sounds);
    EXPECT_EQ(rig->GetCurrentRoundMotion().has_value(), c.orbit);
    BuildPoint* target = newStreet->GetBuildPoints()[c.newPoint];
    ASSERT_TRUE(target->MyTeamColorSetter);
    EXPECT_EQ(target->MyTeamColorSetter->HasTemporaryOwner(), c.oldColour);
    // Only the row in which the player captures a building has an orbit, so the motion may be read
    // only there.
    if (c.orbit) {
      EXPECT_FLOAT_EQ(rig->GetCurrentRoundMotion()->_radius, 60);
      EXPECT_FLOAT_EQ(rig->GetCurrentRoundMotion()->_verticalOffset, 65);
    }
    // Rows use the same points again, for example point 0 of "B" in the second and last rows, so
    // the point has to be vacated and given some frames to settle.
    newStreet->GetBuildPoints()[c.newPoint]->RemoveBuild();
    Frames(12);
  }
}

// The attack effect and the sound are expected in all three rows; the camera alone depends on
// whether "A" is the owner or the raider.
TEST_F(ReflexMessengerTest, ARaidOrderMovesTheCameraOnlyWhenThePlayerTakesPart) {
  struct Case {
    const char* label;
    const char* owner;
    int point;
    const char* raider;
    bool cameraMoves;
  };
  const std::vector<Case> cases{
      {"a raid between two other players", "B", 3, "C", false},
      {"a raid on the player's building", "A", 1, "B", true},
      {"the player's own raid order", "B", 0, "A", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    BuildPoint* point = (c.owner == std::string("A") ? a : b)->GetBuildPoints()[c.point];
    Build record = Record("r" + std::to_string(n++), c.owner, point);
    // The building is first stored without a raid, so the second update differs from it only by
    // the order added in between.
    BuildsController::UpdateBuild(record);
    rig->GoToPoint({0, 0, 0});
    notes.clear();
    sounds->started.clear();
    record.raids.list.push_back({"o1", c.raider, 20000, false});
    BuildsController::UpdateBuild(record);
    EXPECT_EQ(notes, std::vector<std::string>{std::string("attack ") + c.raider});
    EXPECT_EQ(Played(), std::vector<std::string>{"Raid"});
    // No frame passes between the update and this check, so the pivot must reach the point within
    // the update call. Since the rig was sent to the origin before, false means that it stayed
    // away from the building.
    EXPECT_EQ(Pivot() == point->transform()->position(), c.cameraMoves);
    point->RemoveBuild();
  }
}

TEST_F(ReflexMessengerTest, TheRacketWarningWaitsMoreThanTenMinutesBetweenTwo) {
  // The two gaps lie one second on either side of 600: after 599 seconds the second event is
  // swallowed, after 601 it gives a second message.
  for (auto [gap, warnings] : {std::pair{599.0, 1}, std::pair{601.0, 2}}) {
    SCOPED_TRACE(gap);
    notes.clear();
    // A new scene's messenger has shown no warning yet.
    eng::Destroy(messenger);
    messenger = eng::GameObject::Create("Reflexes")->AddComponent<BuildReflexMessenger>();
    WebSocketController::RacketListOpenEventResponse::OnGetSocket.Raise({});
    // A single frame with a long time step moves the clock over the whole gap.
    Frames(1, gap);
    WebSocketController::RacketListOpenEventResponse::OnGetSocket.Raise({});
    EXPECT_EQ(notes, std::vector<std::string>(warnings, "message MafiaDoesNotSleep 0 with action after"));
  }
  notes.clear();
  rules.isPlayerRacketable = [] { return false; };
  // 700 seconds is past the waiting time, so the silence can come only from the changed rule.
  Frames(1, 700);
  WebSocketController::RacketListOpenEventResponse::OnGetSocket.Raise({});
  EXPECT_TRUE(notes.empty()) << "a player who cannot be racketed is not warned";
}

TEST_F(ReflexMessengerTest, RacketAndDepositMessagesCarryTheirAmounts) {
  WebSocketController::RacketApplyEventResponse robbed;
  robbed.data.amount = 2500;
  // Of the three statuses only "success" may leave a message, so the expected list holds a single
  // robbery.
  for (const char* status : {"fail", "", "success"}) {
    robbed.data.status = status;
    WebSocketController::RacketApplyEventResponse::OnGetSocket.Raise(robbed);
  }
  // The first event finds no ready deposit and adds nothing; the second finds one and reports the
  // sum of 1200.
  rules.haveReadyDeposits = [] { return false; };
  LoginController::OnDepositsChanged.Raise();
  rules.haveReadyDeposits = [] { return true; };
  rules.getFinishedDepositSum = [] { return int64_t{1200}; };
  LoginController::OnDepositsChanged.Raise();
  EXPECT_EQ(notes, (std::vector<std::string>{"message YouGotRobbed 2500 with action after",
                                             "message DepositHasExpired 1200 with action"}));
}

TEST_F(ReflexMessengerTest, TheRentCongratulationWaitsThreeSecondsForTheBuilding) {
  // The pop-up is built from this template, so it must be registered before the event, and it is
  // taken out at the end because the registry outlives the test.
  eng::Resources::Register("UI/RentClientCongratulation", eng::ui::UiTemplate("RentClientCongratulation", [](eng::ui::UiNode root) {
                             root.Add<AbstractWindow>();
                           }));
  int congratulated = 0;
  // Counts how often a window is filled in, which stands for a congratulation shown.
  windows.initRentCongratulation = [&](AbstractWindow*, BuildPoint*) { ++congratulated; };
  struct Case {
    const char* label;
    double arrival;  // seconds after the event
    int popUps;
  };
  // The waiting time is three seconds: an arrival after 2.0 lies within it, and one after 3.7
  // misses it.
  const std::vector<Case> cases{{"the building arrives two seconds later", 2.0, 1},
                                {"the building arrives after the budget", 3.7, 0}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    congratulated = 0;
    BuildPoint* point = b->GetBuildPoints()[2];
    // The event names a street and a position but no building, and it comes while the point is
    // still empty, so the messenger has to wait for one to appear there.
    WebSocketController::RentOrderEventResponse::OnOrderApply.Raise("sB", point->XCoord, point->CrutchYCoord());
    // Time advances in tenths of a second, so the wait runs over many frames as it would in play.
    for (double t = 0; t < c.arrival; t += 0.1) Frames(1, 0.1);
    BuildsController::UpdateBuild(Record("rent" + std::to_string(n++), "A", point));
    Frames(10, 0.1);
    EXPECT_EQ(congratulated, c.popUps);
    // Closes the first row's pop-up, so it cannot stand in the way of the next row.
    PopUpLayerController::HideAllPopUps();
    point->RemoveBuild();
    Frames(10);
  }
  eng::Resources::Unregister("UI/RentClientCongratulation");
}

}  // namespace
