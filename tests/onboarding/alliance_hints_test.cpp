// The alliance hints: which buildings the create and correct hints list by the quality of the current link and
// of the offers, their start gates, the searches' pace and timeout, and the walk's ends.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/ui/second_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/json/json_read.h"
#include "engine/ui/button.h"
#include "game/building_extentions.h"
#include "game/builds_controller.h"
#include "game/perks_catalog_controller.h"
#include "hud/informations_maps_hud.h"
#include "hud/main_main_hud.h"
#include "hud/main_perking_hud.h"
#include "hud/pop_up_create_alliance_dialog.h"
#include "hud/second_perking_ui.h"
#include "tests/onboarding/onboarding_fixture.h"
#include "tests/onboarding/own_buildings.h"
#include "tutorial/correct_alliance_tutorial.h"
#include "tutorial/create_alliance_tutorial.h"
#include "tutorial/hand_points.h"
#include "tutorial/root_tutorial_unit.h"
#include "world/build_point.h"

namespace {

using test::ScriptedTransport;
using Build = BuildsController::Build;

// Suppliers: "fast" lines make a unit in 600 s, "slow" lines in 3600 s. A need of 2 units per 3600 s rates a
// started fast supplier 3, a started slow one 2, a stopped fast one 1 and a stopped slow one 0.
struct Supplier {
  // The id also names the supplier's one line: "f1" gets the line "f1_line", and links and offers
  // refer to it by that name.
  const char* id;
  // In the cases that sort offers by owner, "u1" is the player and "u2" somebody else.
  const char* owner;
  bool fast;
  bool started;
};

// Runs a hint's search against scripted replies to "/build/connections". AddNeedy makes the
// building in need, AddSupplier stores supplier records, and Offers builds a reply naming them.
// The reply carries just ids and owners, so a rating has to come from the stored records and the
// perks catalog; a supplier missing there could not be rated as a case expects. Search drives the
// coroutine frame by frame and returns the ids found. The catalog and the reply timeout are
// global, so TearDown puts them back.
class AllianceHintsTest : public test::OnboardingTest {
 protected:
  void SetUp() override {
    OnboardingTest::SetUp();
    _server.Answer("/user/edit", ScriptedTransport::Ok(R"({"_id":"u1","token":"secret-token"})"));
    LoginController::LoginResponse.data.regionId = "r1";
    ASSERT_TRUE(eng::json::Read(R"({"data":{"perks":[
      {"cost":20,"antipods":["need_flour"],"_id":"flour","duration":600},
      {"cost":20,"antipods":["need_flour"],"_id":"slow_flour","duration":3600},
      {"cost":20,"antipods":["flour"],"_id":"need_flour","duration":3600}]}})",
                                PerksCatalogController::PerksCatalogResponse)
                    .clean);
    // Has to follow the read above, since it splits the catalog that was just filled. TearDown
    // calls it again over an emptied catalog, so the split collections keep no perk of this
    // fixture.
    PerksCatalogController::InitSplitedCollections();
    MakeHand();
    _builds = std::make_unique<test::OwnBuildings>();
  }
  void TearDown() override {
    // The own buildings are released first, while the catalog and the base fixture still stand:
    // the reverse of the order in SetUp.
    _builds.reset();
    PerksCatalogController::PerksCatalogResponse = {};
    PerksCatalogController::InitSplitedCollections();
    // The pace test sets this to 3 s. Unsetting it here covers that test even when a failed
    // assertion leaves it early.
    eng::Settings::Unset(RootTutorialUnit::kReplyTimeoutSetting);
    OnboardingTest::TearDown();
  }
  static void AddSupplier(const Supplier& s) {
    Build record;
    record._id = s.id;
    record.owner = s.owner;
    record.typeId = "hut";
    record.started = s.started;
    BuildsController::Build::PerkProduce::Positive line;
    line._id = std::string(s.id) + "_line";
    line.perkId = s.fast ? "flour" : "slow_flour";
    record.perksProduce.positive.push_back(line);
    BuildsController::UpdateBuild(record);
  }
  // An own building on point n whose need of 2 units has no supplier, or the given one.
  BuildPoint* AddNeedy(const std::string& id, int n, std::optional<Supplier> linked = {}) {
    BuildPoint* point = _builds->Place(id, n, {});
    // A copy is edited and handed back through UpdateBuild at the end, so the stored record is not
    // changed halfway.
    Build record = *BuildsController::AllBuilds.Find(id);
    // front() relies on the placed building having at least one need already; an empty list would
    // be undefined behaviour.
    auto& need = record.perksProduce.negative.front();
    need.perkId = "need_flour";
    need.start = 0;
    need.finish = 3600;
    // 2 units between start 0 and finish 3600 is one per 1800 s. A line of 600 s makes 6 in that
    // time and covers the need; one of 3600 s makes 1 and falls short.
    need.opponentPerkCount = 2;
    if (linked) {
      // The supplier is stored before the record that links to it, so the link names an existing
      // building and line once UpdateBuild gets it.
      AddSupplier(*linked);
      need.opponentBuildId = linked->id;
      need.opponentPerkId = std::string(linked->id) + "_line";
    }
    BuildsController::UpdateBuild(record);
    return point;
  }
  // The offers reply naming the suppliers' lines.
  static std::string Offers(const std::vector<Supplier>& suppliers) {
    std::string list;
    for (const Supplier& s : suppliers) {
      // Building the reply also stores the suppliers, so this must be called after SetUp and in
      // the same case as the search that reads the reply.
      AddSupplier(s);
      if (!list.empty()) list += ",";
      // For f1 of u2 this gives {"buildId":"f1","owner":"u2","_id":"f1_line"}. The _id has to
      // match the line id made in AddSupplier.
      list += std::string(R"({"buildId":")") + s.id + R"(","owner":")" + s.owner + R"(","_id":")" + s.id + R"(_line"})";
    }
    return R"({"connections":[)" + list + R"(],"total":1})";
  }
  template <class T>
  static T* MakeUnit(const std::string& name) {
    // The unit sits on an object of its own with no tutorial machine, so the test alone decides
    // when it searches.
    return eng::GameObject::Create(name)->AddComponent<T>();
  }
  // Runs the unit's search to its end; nothing when it takes longer than a minute.
  static std::optional<std::vector<std::string>> Search(AllianceHintTutorial* unit, bool stopAtFirstFind) {
    // The coroutine advances as frames run. Running out of the 3600 frames gives nullopt, which
    // callers can tell from an empty list, the result of a search that ended without a find.
    eng::TaskHandle search = unit->StartCoroutine(unit->Search(stopAtFirstFind));
    for (int frame = 0; frame < 60 * 60 && search.IsRunning(); ++frame) Frames(1);
    if (search.IsRunning()) return std::nullopt;
    return unit->FoundBuilds();
  }

  std::unique_ptr<test::OwnBuildings> _builds;
};

TEST_F(AllianceHintsTest, TheSupplierQualitiesOfTheFixtureAreThoseItsCasesNeed) {
  AddNeedy("needy", 1);
  // Listed from best to worst, one supplier for each mix of speed and state, so the ratings must
  // come out as 3, 2, 1, 0. The search cases below take these numbers for granted.
  const std::string reply = Offers({{"f1", "u2", true, true}, {"s1", "u2", false, true}, {"f0", "u2", true, false},
                                    {"s0", "u2", false, false}});
  BuildController::PerkConnectionsResponse offers;
  // Offers returns the inner object, while the response type reads it from under "data".
  ASSERT_TRUE(eng::json::Read(R"({"data":)" + reply + "}", offers).clean);
  std::vector<int> qualities;
  for (const auto& offer : offers.data.connections) qualities.push_back(BuildingExtentions::ConnectionQualityInt(offer, "needy"));
  EXPECT_EQ(qualities, (std::vector<int>{3, 2, 1, 0}));
}

TEST_F(AllianceHintsTest, TheCorrectHintListsABuildingWhoseBestOfferRatesAboveItsLink) {
  struct Case {
    const char* name;
    std::optional<Supplier> linked;
    std::vector<Supplier> offers;
    bool listed;
  };
  // A building without a link counts as -1, so even an offer rated 0 improves it. The comparison
  // is strict: in "2 -> 2" the offers rate 2 and 1, the best equals the link, and the building
  // stays off the list.
  const std::vector<Case> cases{
      {"-1 with an offer", {}, {{"s0", "u2", false, false}}, true},
      {"-1 without offers", {}, {}, false},
      {"2 -> 3", Supplier{"cur", "u2", false, true}, {{"f1", "u2", true, true}}, true},
      {"2 -> 2", Supplier{"cur", "u2", false, true}, {{"s1", "u2", false, true}, {"f0", "u2", true, false}}, false},
      {"3 -> 3", Supplier{"cur", "u2", true, true}, {{"f1", "u2", true, true}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest has already run SetUp once, so each case first undoes the fixture in place and then
    // builds it anew. The last SetUp is matched by gtest's own TearDown.
    TearDown();
    SetUp();
    AddNeedy("needy", 1, c.linked);
    _server.Answer("/build/connections", ScriptedTransport::Ok(Offers(c.offers)));
    auto found = Search(MakeUnit<CorrectAllianceTutorial>("Correct"), false);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, c.listed ? std::vector<std::string>{"needy"} : std::vector<std::string>{});
  }
}

TEST_F(AllianceHintsTest, TheCreateHintListsUnsuppliedBuildingsWithAnOfferOfTheKindsItAllows) {
  struct Case {
    const char* name;
    bool own, others, onlyGoods;
    std::vector<Supplier> offers;
    bool listed;
  };
  // With only goods allowed the border lies between 1 and 2: a stopped fast supplier is refused, a
  // started slow one accepted. The owner cases use the best rating, 3, so that nothing but the
  // owner can turn an offer down.
  const std::vector<Case> cases{
      {"any offer", true, true, false, {{"s0", "u2", false, false}}, true},
      {"only goods: 0 and 1", true, true, true, {{"s0", "u2", false, false}, {"f0", "u2", true, false}}, false},
      {"only goods: 2", true, true, true, {{"f0", "u2", true, false}, {"s1", "u2", false, true}}, true},
      {"own offers only, another player's offer", true, false, false, {{"f1", "u2", true, true}}, false},
      {"own offers only, an own offer", true, false, false, {{"f1", "u1", true, true}}, true},
      {"others only, an own offer", false, true, false, {{"f1", "u1", true, true}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    AddNeedy("needy", 1);
    // This one has a started fast supplier, rated 3. It must not be asked about, which the count
    // of one request below shows.
    AddNeedy("supplied", 2, Supplier{"cur", "u2", true, true});
    _server.Answer("/build/connections", ScriptedTransport::Ok(Offers(c.offers)));
    // Counted before the search, so that the difference is the requests of this case alone.
    const size_t asked = _server.RequestsTo("/build/connections").size();
    auto* unit = MakeUnit<CreateAllianceTutorial>("Create");
    unit->_containsPlayer = c.own;
    unit->_containsOtherPlayers = c.others;
    unit->_onlyGoods = c.onlyGoods;
    // Has to exist before the search runs, because the good offer is logged during it.
    eng::LogCapture log;
    auto found = Search(unit, false);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, c.listed ? std::vector<std::string>{"needy"} : std::vector<std::string>{});
    EXPECT_EQ(_server.RequestsTo("/build/connections").size() - asked, 1u) << "a supplied building is no candidate";
    // In the listed case f0 rates 1 and s1 rates 2, so s1_line is the offer that passed the
    // filter.
    if (c.onlyGoods && c.listed) {
      EXPECT_TRUE(log.Contains("s1_line")) << "a good offer is logged";
    }
  }
}

TEST_F(AllianceHintsTest, ASearchAsksOncePerSecondAndAQueryNeverAnsweredEndsByTheReplyTimeout) {
  eng::Settings::Set(RootTutorialUnit::kReplyTimeoutSetting, "3");
  AddNeedy("refused", 1);
  AddNeedy("offered", 2);
  AddNeedy("silent", 3);
  // The three answers are used in turn, one for each building in the order they were added: an
  // error, an offer, and silence. Another order would put a different id into the expected result.
  _server.Answer("/build/connections", ScriptedTransport::Error("busy"));
  _server.Answer("/build/connections", ScriptedTransport::Ok(Offers({{"f1", "u2", true, true}})));
  _server.Answer("/build/connections", ScriptedTransport::Never());
  auto* unit = MakeUnit<CorrectAllianceTutorial>("Correct");
  eng::TaskHandle search = unit->StartCoroutine(unit->Search(false));
  // Holds the game time at the end of the frame in which each request was first seen. Two requests
  // sent in one frame would get equal times and fail the check of the gap.
  std::vector<float> sentAt;
  // 20 s of frames is well above what the search needs, about two pauses of 1 s and the timeout of
  // 3 s, so reaching the limit means that it hangs.
  for (int frame = 0; frame < 60 * 20 && search.IsRunning(); ++frame) {
    Frames(1);
    while (sentAt.size() < _server.RequestsTo("/build/connections").size()) sentAt.push_back(eng::Time::time());
  }
  EXPECT_FALSE(search.IsRunning()) << "a query never answered does not stop the search";
  // Neither the error nor the silence adds a building, and the error on the first does not keep
  // the second from being asked.
  EXPECT_EQ(unit->FoundBuilds(), std::vector<std::string>{"offered"});
  ASSERT_EQ(sentAt.size(), 3u);
  // The 0.05 s of slack is three frames at 60 a second, since times are read by whole frames.
  EXPECT_GE(sentAt[1] - sentAt[0], 1 - 0.05f);
  EXPECT_GE(sentAt[2] - sentAt[1], 1 - 0.05f);
  EXPECT_GE(eng::Time::time() - sentAt[2], 3 - 0.05f) << "the reply timeout, then the pause";
}

TEST_F(AllianceHintsTest, TheCorrectHintsWalkStopsItsSearchAtTheFirstFind) {
  AddNeedy("first", 1);
  AddNeedy("second", 2);
  _server.Answer("/build/connections", ScriptedTransport::Ok(Offers({{"f1", "u2", true, true}})));
  auto* unit = MakeUnit<CorrectAllianceTutorial>("Correct");
  // Both buildings would qualify, so the single request shows that the second was not even asked
  // about.
  EXPECT_EQ(Search(unit, true), std::vector<std::string>{"first"});
  EXPECT_EQ(_server.RequestsTo("/build/connections").size(), 1u);
  // The same unit searches again from the start. The result holds "first" once, so finds of the
  // earlier run are not carried over, and the one scripted answer serves these queries too.
  EXPECT_EQ(Search(unit, false), (std::vector<std::string>{"first", "second"}));
}

TEST_F(AllianceHintsTest, ThePollStartsWithBuildingsFoundByItsBackgroundSearchOnACalmHudOnly) {
  AddNeedy("needy", 1);
  _server.Answer("/build/connections", ScriptedTransport::Ok(Offers({{"f1", "u2", true, true}})));
  MainLayerController::ShowWindow(MainMainHUD::kWindowName);
  Frames(30);
  auto* unit = MakeUnit<CreateAllianceTutorial>("Create");
  // CanStart does more than answer: once the HUD is calm it also starts the background search.
  // Here the calm is missing, so the search must not have begun either.
  EXPECT_FALSE(unit->CanStart()) << "the windows changed within 10 s";
  EXPECT_FALSE(unit->IsSearching());
  // With the 30 frames above this makes 10.5 s since the window was shown, past the 10 s of calm.
  Frames(60 * 10);
  EXPECT_FALSE(unit->CanStart()) << "no building found yet: the search starts";
  EXPECT_TRUE(unit->IsSearching());
  Frames(2);
  EXPECT_TRUE(unit->CanStart()) << "the search found one while it still runs";
  // Polling CanStart again while the search runs must not begin a second one, which would send
  // another request.
  EXPECT_EQ(_server.RequestsTo("/build/connections").size(), 1u);
  // With the switch off the hint refuses although a building is found, and its priority drops to
  // 0.
  unit->_startByItself = false;
  EXPECT_FALSE(unit->CanStart());
  EXPECT_EQ(unit->GetPriority(), 0);
}

// Takes the create hint through its whole walk. The goal is the one building without a supplier,
// so the hand has to choose it; the other is linked at rating 3 and serves as the wrong building
// to open. StartByName starts the hint and Select opens the windows of the walk one by one.
class AllianceWalkTest : public AllianceHintsTest {
 protected:
  void SetUp() override {
    AllianceHintsTest::SetUp();
    _goal = AddNeedy("needy", 1);
    _other = AddNeedy("other", 2, Supplier{"cur", "u2", true, true});
    // Reset here and not just at their declaration, because a test that loops over cases calls
    // SetUp again on the same object.
    _done = _failed = 0;
    MainLayerController::ShowWindow(MainMainHUD::kWindowName);
    Frames(30);
  }
  // The create hint started by name, as a quest card does, with an offer for the goal; ends are counted.
  CreateAllianceTutorial* StartByName(bool offered = true) {
    // Scripted before the start, as the hint searches as soon as it is started by name.
    _server.Answer("/build/connections", ScriptedTransport::Ok(offered ? Offers({{"f1", "u2", true, true}})
                                                                       : R"({"connections":[],"total":0})"));
    TutorialMachine* machine = MakeMachine();
    auto* unit = AddUnit<CreateAllianceTutorial>(machine, "HelpForCreateAlliance");
    FinishStartUp();
    Frames(2);
    // From a window that closes at once, as the quest card's help does.
    MainLayerController::ShowWindow(InformationsMapsHUD::kWindowName);
    Frames(30);
    machine->SetTutorialInstantly("HelpForCreateAlliance", [this] { ++_done; }, [this] { ++_failed; });
    MainLayerController::ShowWindow(MainMainHUD::kWindowName);
    // Waits up to 3 s for the hand, or for the hint to end. The unit is returned in either case,
    // so callers check IsRunNow themselves.
    for (int frame = 0; frame < 60 * 3 && unit->IsRunNow() && !HandAt(); ++frame) Frames(1);
    return unit;
  }
  void Select(BuildPoint* point, const char* window, void (*show)(const std::string&, WindowAction<AbstractWindow>, Callback)) {
    // Set before the window opens. The goal's panel and another building's are opened with the
    // same call and differ by this selection alone.
    BuildPoint::SelectedBuildedBuild = point;
    // A call through a function pointer gets no default arguments, so the action and the callback
    // are passed empty.
    show(window, {}, {});
    Frames(90);
  }

  BuildPoint* _goal = nullptr;
  BuildPoint* _other = nullptr;
  int _done = 0, _failed = 0;
};

TEST_F(AllianceWalkTest, TheHandGoesFromALongPressOnTheGoalToTheCreateButtonAndThePressEndsItAsDone) {
  CreateAllianceTutorial* unit = StartByName();
  ASSERT_TRUE(unit->IsRunNow());
  ASSERT_TRUE(HandAt());
  EXPECT_EQ(*HandAt(), _goal->transform()->position());
  // From here each step opens the next window of the path: the panel, the second layer, then the
  // link dialog. Skipping one would test another way than the player's.
  Select(_goal, MainPerkingHUD::kWindowName, &MainLayerController::ShowWindow);
  ASSERT_TRUE(HandAt());
  EXPECT_EQ(*HandAt(), ScreenCenterOf(MainPerkingHUD::Instance->GetBadPersArea()->gameObject()));
  Select(_goal, SecondPerkingUI::kWindowName, &SecondLayerController::ShowWindow);
  Select(_goal, PopUpCreateAllianceDialog::kWindowName, &PopUpLayerController::ShowWindow);
  ASSERT_TRUE(PopUpCreateAllianceDialog::Instance);
  ASSERT_TRUE(HandAt());
  eng::ui::Button* create = PopUpCreateAllianceDialog::Instance->GetAllianceButton();
  EXPECT_EQ(*HandAt(), ScreenCenterOf(create->gameObject()));
  // Captured from just before the press, so that the line found below belongs to it.
  eng::LogCapture log;
  create->onClick.Invoke();
  Frames(3);
  EXPECT_TRUE(log.Contains("Smth changed, allianceCreated= True"));
  EXPECT_FALSE(unit->IsRunNow());
  // One done and no failure: the end is reported once and to one callback.
  EXPECT_EQ(_done, 1);
  EXPECT_EQ(_failed, 0);
}

TEST_F(AllianceWalkTest, LeavingThePathEndsItAsFailed) {
  struct Case {
    const char* name;
    bool otherPanel;  // another building's panel at the long-press step
  };
  for (const Case& c : {Case{"another building's panel", true}, Case{"the link dialog closed", false}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    CreateAllianceTutorial* unit = StartByName();
    ASSERT_TRUE(unit->IsRunNow());
    eng::LogCapture log;
    if (c.otherPanel) {
      Select(_other, MainPerkingHUD::kWindowName, &MainLayerController::ShowWindow);
    } else {
      Select(_goal, MainPerkingHUD::kWindowName, &MainLayerController::ShowWindow);
      Select(_goal, SecondPerkingUI::kWindowName, &SecondLayerController::ShowWindow);
      Select(_goal, PopUpCreateAllianceDialog::kWindowName, &PopUpLayerController::ShowWindow);
      // The hint must still run with the dialog open; otherwise the failure counted below could
      // come from an earlier step.
      ASSERT_TRUE(unit->IsRunNow());
      ASSERT_TRUE(PopUpCreateAllianceDialog::Instance);
      // Closes the dialog without pressing its button, so nothing is linked and the hint sees the
      // change as "False".
      PopUpCreateAllianceDialog::Instance->Hide();
      Frames(3);
      EXPECT_TRUE(log.Contains("Smth changed, allianceCreated= False"));
    }
    EXPECT_FALSE(unit->IsRunNow());
    EXPECT_EQ(_done, 0);
    EXPECT_EQ(_failed, 1);
  }
}

TEST_F(AllianceWalkTest, StartedByNameWithNothingToLinkItEndsAsFailedAfterItsSearch) {
  CreateAllianceTutorial* unit = StartByName(false);
  // StartByName may return at the end of the hint or after its 3 s; these further 3 s let the
  // search finish in either case.
  Frames(60 * 3);
  EXPECT_FALSE(unit->IsRunNow());
  EXPECT_EQ(_failed, 1);
  // A failed end must leave no hand on the screen.
  EXPECT_FALSE(HandAt());
}

}  // namespace
