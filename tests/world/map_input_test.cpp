// The map input on the authored city: long presses on buildings and rent plots, the placement ghost's
// snapping, turning and footprint colours, and photo mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "core/ui/abstract_window.h"
#include "core/ui/layer_controller.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_node.h"
#include "game/builds_catalog_controller.h"
#include "game/builds_controller.h"
#include "game/streets_controller.h"
#include "tests/support/city_fakes.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_builder.h"
#include "world/build_point.h"
#include "world/builder.h"
#include "world/cam_mover.h"
#include "world/city_hud.h"
#include "world/feature_windows.h"
#include "world/house_cell.h"
#include "world/photo_mode.h"
#include "world/pre_build_colorizer.h"
#include "world/segment_point.h"
#include "world/select_progress_bar.h"
#include "world/strange_airplane.h"
#include "tutorial/tutorial_machine.h"
#include "world/street_point.h"

namespace {

using Build = BuildsController::Build;
using eng::Vector3;

// SetUp registers a template for these names under "UI/", and TearDown removes them again. The
// order matters to OpenWindow, which returns the first open one: with both PerkingHUD and MainHUD
// showing it answers "PerkingHUD", so a test can keep the HUD up and still see which window a
// press opened.
constexpr const char* kWindows[] = {"PerkingHUD", "ExpandedRentOwner", "ExpandedRentClient", "NeighbourBuildingInfo", "MainHUD",
                                    "Other"};

// Tests drive the map input through simulated mouse input and frames. The fakes stand in for the
// HUD and the feature windows and write what was started, and with what, into started and
// startedWith. Table tests call TearDown and SetUp between cases, so whatever a test or SetUp
// changes has to be undone or set anew by this pair.
class MapInputTest : public eng::testing::EngineTest {
 protected:
  // The player is "A", which makes the street bound to "A" the own one and "B" a stranger's. The
  // templates and fakes are in place before LoadCity, because binding the streets there already
  // runs frames.
  void SetUp() override {
    EngineTest::SetUp();
    eng::Input::Install();
    AbstractWindow::ResetForTests();
    LayerController::ResetForTests();
    LoginController::LoginResponse = {};
    LoginController::LoginResponse.data._id = "A";
    LoginController::LoginResponse.data.level = 3;
    StreetsController::StreetsResponse = {};
    BuildsController::GameStarted();
    BuildsCatalogController::AllBuilds.Clear();
    BuildsCatalogController::BuildType kiosk;
    kiosk._id = "kiosk";
    kiosk.name = "Kiosk";
    BuildsCatalogController::AllBuilds.Store("kiosk", kiosk);
    HouseCell::ClearRegistry();
    SelectProgressBar::RegisterTemplate();
    for (const char* name : kWindows)
      eng::Resources::Register(std::string("UI/") + name, eng::ui::UiTemplate(name, [](eng::ui::UiNode root) {
                                 root.Add<eng::ui::Canvas>();
                                 root.Add<AbstractWindow>();
                               }));
    started.clear();
    startedWith.clear();
    // Lets presses count without a MainHUD window, so most tests need not open one. A test that
    // wants the real lookup sets this hook to null.
    cityHud.mainHudShown = [] { return true; };
    windows.initRentOwnerAsActiveRequest = [this](AbstractWindow*, BuildPoint* p) { Started("activeRequest", p); };
    windows.initRentOwnerAsCatalog = [this](AbstractWindow*, BuildPoint* p) { Started("catalog", p); };
    windows.initRentClient = [this](AbstractWindow*, BuildPoint* p) { Started("client", p); };
    // This hook gets the building's id, not its plot, so startedWith becomes "b1" here while the
    // rent hooks record a plot and its street.
    cityHud.initNeighbourBuilding = [this](AbstractWindow*, const std::string& id) {
      started = "neighbour";
      startedWith = id;
    };
    // A pointer to the fixture's own fake is handed over, so hooks a test replaces later take
    // effect at once. TearDown has to withdraw the pointer before the fake is reset.
    CityHud::Install(&cityHud);
    FeatureWindows::Install(&windows);
    LoadCity();
  }
  // The fakes are uninstalled first and emptied afterwards. Emptying them also drops hooks set by
  // a test, whose lambdas may refer to that test's local variables.
  void TearDown() override {
    CityHud::Install(nullptr);
    FeatureWindows::Install(nullptr);
    cityHud = {};
    windows = {};
    for (const char* name : kWindows) eng::Resources::Unregister(std::string("UI/") + name);
    BuildsController::GameStarted();
    BuildsCatalogController::AllBuilds.Clear();
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    AbstractWindow::ResetForTests();
    EngineTest::TearDown();
  }
  // Joins the plot's name with its street id, giving for example "<plot name>@sA", so plots of the
  // two streets can't be mistaken for each other. A null plot leaves startedWith empty.
  void Started(const char* what, BuildPoint* point) {
    started = what;
    startedWith = point ? point->name() + "@" + point->StreetId : "";
  }

  // The city under a camera looking straight down, the rig, the map input with its aim point and rotate
  // button, photo mode with its toggle; A's street on slot 2 with two open segments, B's on slot 3.
  void LoadCity() {
    // The view is 400 by 400 pixels, so its middle is (200, 200); tests that aim at (200, 160) are
    // off the middle on purpose.
    test::SceneBuilder()
        .Camera({.farClipPlane = 2000, .pixelSize = {{400, 400}}})
        .Tutorials()
        .City()
        .Then([this](eng::Camera* made) {
          camera = made;
          flight = camera->gameObject()->AddComponent<StrangeAirplane>();
          tutorials = eng::GameObject::Find("Tutorials")->GetComponent<TutorialMachine>();
          auto* rigObject = eng::GameObject::Create("Rig");
          rig = rigObject->AddComponent<CamMover>();
          rig->_originPoint = eng::GameObject::Create("Pivot")->transform();
          rig->_defaultCamPoint = eng::GameObject::Create("CamPoint")->transform();
          rig->ControlCamera = false;  // the camera stays where the test puts it
          rig->_horizontalBorders = {-100, 500};  // the city's width
          eng::ui::UiNode controls = eng::ui::UiNode::CreateCanvas("Controls");
          rotate = controls.Child("Rotate").AddButton();
          toggle = controls.Child("Photo").AddButton();
          aim = eng::GameObject::Create("Aim")->transform();
          builder = rigObject->AddComponent<Builder>();
          builder->_inScreenPoint = aim;
          builder->_rotateButton = rotate;
          builder->_placeMask = eng::LayerMask::GetMask({"Ground", "Road"});
          photo = rigObject->AddComponent<PhotoMode>();
          photo->_changePhotoModeButton = toggle;
        })
        .Load();
    // Bind opens one segment and OpenNextSegment a second, so on A's street segments 0 and 1 are
    // open and on B's only segment 0. Tests rely on this: a two-cell model aimed at A's segment 1
    // must reach past the open ground.
    a = Bind(2, "A");
    a->OpenNextSegment();
    Frames(10);
    b = Bind(3, "B");
    LookDownAt(a->GetSegmentPoints()[0]->transform()->position());
  }
  // Gives slot id to the owner with the street id "s" + owner, so "A" lives on "sA". The street's
  // record is added to the response before Init and the opening, and the ten frames let the
  // segment finish opening before the caller uses its plots. The city must be loaded, since the
  // slot is looked up in it.
  static StreetPoint* Bind(int id, const std::string& owner) {
    StreetsController::Street street;
    street._id = "s" + owner;
    street.owner = owner;
    StreetsController::StreetsResponse.data.streets.push_back(street);
    StreetPoint* slot = StreetPoint::GetStreetPointById(id);
    slot->Init(owner, "s" + owner);
    slot->OpenAnotherSegment(nullptr);
    Frames(10);
    return slot;
  }
  // Puts p in the middle of the view: the camera hangs 150 above it and is pitched by 90 degrees.
  void LookDownAt(Vector3 p) {
    camera->transform()->SetPosition(p + Vector3{0, 150, 0});
    camera->transform()->SetEulerAngles({90, 0, 0});
  }
  // Segment k's plot on the side (0 left, 1 right).
  static BuildPoint* Plot(StreetPoint* street, int segment, int side) { return street->GetSegmentPoints()[segment]->GetBuildPoints()[side]; }
  // Describes a building on the given plot by the plot's street id and two coordinates, so the
  // plot's street must have been bound already. The type is the one catalogue entry SetUp stores.
  // With started false the building is finished but still waits for its start.
  static Build Record(const std::string& id, const std::string& owner, const BuildPoint* point, bool started = true) {
    Build build;
    build._id = id;
    build.owner = owner;
    build.typeId = "kiosk";
    build.started = started;
    build.location.streetId = point->StreetId;
    build.position.x = point->XCoord;
    build.position.y = point->CrutchYCoord();
    return build;
  }
  static void Place(const Build& record) {
    BuildsController::UpdateBuild(record);
    Frames(3);
  }
  // WorldToScreenPoint puts the depth into z; it is dropped because the result serves as a mouse
  // or aim position in pixels.
  Vector3 Screen(const BuildPoint* point) const {
    Vector3 s = camera->WorldToScreenPoint(point->transform()->position());
    return {s.x, s.y, 0};
  }
  // Holds the primary button still over the point for the given frames.
  void Press(const BuildPoint* point, int frames) {
    // The button stays down afterwards, so further Frames calls continue the same press until
    // Release is called.
    eng::Input::SetMousePosition(static_cast<eng::Vector2>(Screen(point)));
    eng::Input::SetMouseButton(0, true);
    Frames(frames);
  }
  void Release() {
    eng::Input::SetMouseButton(0, false);
    Frames(1);
  }
  // Returns an empty string when nothing relevant is open. "Other" is left out on purpose: it
  // serves as a covering or extra window and must not hide the answer.
  static std::string OpenWindow() {
    for (const char* name : kWindows) {
      AbstractWindow* w = nullptr;
      if (std::string(name) != "Other" && AbstractWindow::GetWindowByName(name, w)) return name;
    }
    return "";
  }
  // Aims the ghost at the point and lets it settle, turned back to 0 degrees.
  void AimGhostAt(const BuildPoint* point) {
    // Spawning a ghost turns it by a random step, so the angle is known only after it settles.
    // From 90 one step back gives 0, from 270 one step on gives 360, and from 180 two steps give
    // 360, which is why the check takes the remainder by 360. With a fixed angle the second cell
    // of a two-cell model falls on a known plot.
    aim->SetPosition(Screen(point));
    Frames(120);
    int angle = Builder::GetPrebuildAngle();
    if (angle != 0) builder->AddRotation(angle == 90 ? -1 : angle == 270 ? 1 : 2);
    Frames(120);
    ASSERT_EQ(Builder::GetPrebuildAngle() % 360, 0);
  }
  // Compares the material by identity on the first renderer, so it needs a current ghost with at
  // least one renderer.
  static bool Green() {
    PreBuildColorizer* c = Builder::CurrentPreBuild()->Colorizer.get();
    return c->Renderers().front()->sharedMaterial() == c->_greenMaterial;
  }

  // These point into the loaded city and are set again by LoadCity. After a TearDown and SetUp
  // inside a test, plots and other objects fetched earlier must be fetched again.
  eng::Camera* camera = nullptr;
  StrangeAirplane* flight = nullptr;
  TutorialMachine* tutorials = nullptr;
  CamMover* rig = nullptr;
  Builder* builder = nullptr;
  PhotoMode* photo = nullptr;
  eng::ui::Button* rotate = nullptr;
  eng::ui::Button* toggle = nullptr;
  eng::Transform* aim = nullptr;
  StreetPoint* a = nullptr;
  StreetPoint* b = nullptr;
  std::string started, startedWith;
  test::FakeCityHud cityHud;
  test::FakeFeatureWindows windows;
};

// Holds a press on one plot per case and checks the window, the start hook and its argument, the
// selection and the camera pivot. The permissions, the player's level and the number of open
// windows decide between the same plot's outcomes.
TEST_F(MapInputTest, LongPressOpensTheWindowOfWhatIsUnderTheFinger) {
  enum class On { OwnBuilding, TenantOnMyRentPlot, EnemyBuilding, WaitingBuilding, MyRentPlot, EnemyRentPlot, MyFreePlot };
  struct Case {
    const char* what;
    On on;
    // A case that stops after its plot kind keeps these defaults and therefore expects nothing: no
    // window, no start hook and no selection.
    bool myAllowed = true, enemyAllowed = true;
    int level = 3;
    int otherWindows = 0;
    const char* window = "";
    const char* start = "";
    bool selects = false;
  };
  // Level 3 has rent open and level 1 does not, so the same tenant's building opens the owner's
  // rent window at 3 and the neighbour window at 1. An own building with own ones forbidden falls
  // back to the neighbour window, unless enemies are forbidden too. For rent windows one other
  // open window is tolerated, two are not.
  const Case cases[] = {
      {"own building", On::OwnBuilding, true, true, 3, 0, "PerkingHUD", "", true},
      {"tenant on my rent plot", On::TenantOnMyRentPlot, true, true, 3, 0, "ExpandedRentOwner", "activeRequest"},
      {"tenant on my rent plot before rent opens", On::TenantOnMyRentPlot, true, true, 1, 0, "NeighbourBuildingInfo", "neighbour", true},
      {"enemy building", On::EnemyBuilding, true, true, 3, 0, "NeighbourBuildingInfo", "neighbour", true},
      {"enemy building, enemies forbidden", On::EnemyBuilding, true, false},
      {"own building, own forbidden", On::OwnBuilding, false, true, 3, 0, "NeighbourBuildingInfo", "neighbour", true},
      {"own building, both forbidden", On::OwnBuilding, false, false},
      {"finished building waiting for its start", On::WaitingBuilding},
      {"my empty rent plot", On::MyRentPlot, true, true, 3, 0, "ExpandedRentOwner", "catalog"},
      {"my empty rent plot before rent opens", On::MyRentPlot, true, true, 1},
      {"enemy's empty rent plot", On::EnemyRentPlot, true, true, 3, 0, "ExpandedRentClient", "client"},
      {"enemy's empty rent plot with one window open", On::EnemyRentPlot, true, true, 3, 1, "ExpandedRentClient", "client"},
      {"enemy's empty rent plot with two windows open", On::EnemyRentPlot, true, true, 3, 2},
      {"my free plot", On::MyFreePlot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case runs on the city the test framework set up itself; later ones need a fresh
    // one, since buildings, rent flags and windows would carry over.
    if (&c != cases) {
      TearDown();
      SetUp();
    }
    LoginController::LoginResponse.data.level = c.level;
    // Set after the possible SetUp, because TearDown clears the hooks. The references stay valid,
    // as the table outlives the loop.
    cityHud.canInteractWithMyBuilds = [&c] { return c.myAllowed; };
    cityHud.canInteractWithEnemyBuilds = [&c] { return c.enemyAllowed; };
    // Plots whose cells hold no other street's plot.
    BuildPoint* mine = Plot(a, 0, 0);
    BuildPoint* theirs = Plot(b, 0, 1);
    BuildPoint* pressed = mine;
    switch (c.on) {
      case On::OwnBuilding: Place(Record("b1", "A", mine)); break;
      case On::TenantOnMyRentPlot:
        // "T" is neither the player nor B's owner, which makes this a third player's building
        // standing on the player's own ground.
        mine->_isRent = true;
        Place(Record("b1", "T", mine));
        break;
      case On::EnemyBuilding:
        Place(Record("b1", "B", theirs));
        pressed = theirs;
        break;
      case On::WaitingBuilding: Place(Record("b1", "A", mine, false)); break;
      case On::MyRentPlot: mine->_isRent = true; break;
      case On::EnemyRentPlot:
        theirs->_isRent = true;
        pressed = theirs;
        break;
      case On::MyFreePlot: break;
    }
    for (int i = 0; i < c.otherWindows; ++i) eng::Instantiate(*eng::Resources::Load("UI/Other"))->GetComponent<AbstractWindow>()->Show();
    const Vector3 pivotBefore = rig->GetOrigin()->position();

    Press(pressed, 20);  // 1/3 s: the bar fills, nothing opens yet
    EXPECT_EQ(OpenWindow(), "");
    // The bar appears even over plots where nothing will open, such as the own free plot; only the
    // building waiting for its start shows none.
    EXPECT_EQ(SelectProgressBar::Instance.get() != nullptr, c.on != On::WaitingBuilding);
    // With the 20 frames before, that is 32 frames or about 0.53 s, enough for the press to
    // complete.
    Frames(12);
    EXPECT_EQ(OpenWindow(), c.window);
    EXPECT_EQ(started, c.start);
    if (started == "neighbour") {
      EXPECT_EQ(startedWith, "b1");
    } else if (started == "activeRequest" || started == "catalog") {
      EXPECT_EQ(startedWith, mine->name() + "@sA");
    } else if (started == "client") {
      EXPECT_EQ(startedWith, theirs->name() + "@sB");
    }
    // Windows about a building select its plot and move the camera pivot there. Rent windows
    // opened on a plot leave both alone, even with a tenant's building on it.
    EXPECT_EQ(BuildPoint::SelectedBuildedBuild.get(), c.selects ? pressed : nullptr);
    if (c.selects) {
      EXPECT_EQ(rig->GetOrigin()->position(), pressed->transform()->position());
    } else {
      EXPECT_EQ(rig->GetOrigin()->position(), pivotBefore);
    }
    Release();
    EXPECT_FALSE(SelectProgressBar::Instance);
  }
}

// Covers the conditions that reset or block the press count: finger drift, a missing HUD and a
// window over the screen. Each time the building under the finger is one that would otherwise open
// PerkingHUD.
TEST_F(MapInputTest, APressThatDriftsOrHappensOverAWindowStartsNothing) {
  Place(Record("b1", "A", Plot(a, 0, 0)));
  // Drifting by more than 0.05 restarts the count.
  Press(Plot(a, 0, 0), 20);
  // 20 frames at 60 per second are about 0.33 s.
  EXPECT_GT(builder->PressTime(), 0.3f);
  eng::Input::SetAxis("Touch X", 0.06f);
  Frames(1);
  EXPECT_EQ(builder->PressTime(), 0);
  EXPECT_FALSE(SelectProgressBar::Instance);
  // Had the earlier count survived the drift, the press would be about 40 frames long by now, more
  // than the 32 that open the window. It opens only after the further 12 below.
  Frames(20);
  EXPECT_EQ(OpenWindow(), "");
  Frames(12);
  EXPECT_EQ(OpenWindow(), "PerkingHUD");
  Release();

  // Not while the HUD is away, and not while a window covers the screen.
  AbstractWindow::ResetForTests();
  // 60 frames is about twice what a press needs, so an empty result comes from the absent HUD and
  // not from too short a press.
  cityHud.mainHudShown = [] { return false; };
  Press(Plot(a, 0, 0), 60);
  EXPECT_EQ(builder->PressTime(), 0);
  EXPECT_EQ(OpenWindow(), "");
  Release();
  cityHud.mainHudShown = nullptr;  // the default: a window named "MainHUD"
  auto* hud = eng::Instantiate(*eng::Resources::Load("UI/MainHUD"))->GetComponent<AbstractWindow>();
  hud->Show();
  auto* cover = eng::Instantiate(*eng::Resources::Load("UI/Other"))->GetComponent<AbstractWindow>();
  cover->SetScreenOverlap(true);
  cover->Show();
  Press(Plot(a, 0, 0), 60);
  // The HUD is still the answer because the cover is an "Other" window, which OpenWindow skips;
  // PerkingHUD would have come first had it opened.
  EXPECT_EQ(OpenWindow(), "MainHUD");
  cover->Hide();
  Frames(1);
  Press(Plot(a, 0, 0), 40);
  EXPECT_EQ(OpenWindow(), "PerkingHUD");
}

// A press whose window has no template must fail before anything is touched. The HUD is shown
// first so the test can see that it is not closed, and the selection and pivot must stay as they
// were.
TEST_F(MapInputTest, AWindowNotInTheClientYetIsLoggedAndNothingChanges) {
  Place(Record("b1", "A", Plot(a, 0, 0)));
  eng::Resources::Unregister("UI/PerkingHUD");
  auto* hud = eng::Instantiate(*eng::Resources::Load("UI/MainHUD"))->GetComponent<AbstractWindow>();
  hud->Show();
  const Vector3 pivot = rig->GetOrigin()->position();
  eng::LogCapture log;
  Press(Plot(a, 0, 0), 40);
  EXPECT_TRUE(log.Contains("The window PerkingHUD is not in the client yet"));
  EXPECT_EQ(OpenWindow(), "MainHUD");
  EXPECT_EQ(BuildPoint::SelectedBuildedBuild.get(), nullptr);
  EXPECT_EQ(rig->GetOrigin()->position(), pivot);
}

// Aims a ghost at one plot per case and checks that the snapped plot, the colour and the two build
// flags agree. Protected plots are fine when both cells are protected, but a mix of protected and
// unprotected is refused.
TEST_F(MapInputTest, GhostSnapsToTheNearestFreePlotAndShowsWhetherItFits) {
  // A two-cell model along z and its ghost.
  eng::Resources::Register("Builds/Wide", eng::Template{"Wide", [](eng::GameObject& root) {
                             // The second cell lies one step along z, so with the ghost at 0
                             // degrees it covers the plot on the same side of the next segment.
                             root.AddComponent<HouseCell>()->_cellPoints = {{0, 0, 0}, {0, 0, 1}};
                           }});
  // The ghost is the kiosk's own under another name, so any difference between the two in the
  // table comes from the cells of "Builds/Wide".
  eng::Resources::Register("Prebuilds/Wide", *eng::Resources::Load("Prebuilds/Kiosk"));
  struct Case {
    const char* what;
    const char* ghost;
    int segment;
    bool rent = false, protect = false, nextProtected = false, nextTaken = false, nextRent = false;
    bool green;
  };
  // Fields: ghost, segment, then the aimed plot's rent and protected flags, the next plot's protected, taken
  // and rent flags, and whether the ghost shows green.
  const Case cases[] = {
      {"one cell on a free plot", "Kiosk", 0, false, false, false, false, false, true},
      {"aimed at my rent plot it snaps to a free one", "Kiosk", 0, true, false, false, false, false, true},
      {"two cells on two free plots", "Wide", 0, false, false, false, false, false, true},
      {"two protected plots", "Wide", 0, false, true, true, false, false, true},
      {"one protected and one unprotected plot", "Wide", 0, false, true, false, false, false, false},
      {"the second cell beyond the open segments", "Wide", 1, false, false, false, false, false, false},
      {"the second cell taken by a building", "Wide", 0, false, false, false, true, false, false},
      {"the second cell on my rent plot", "Wide", 0, false, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (&c != cases) {
      TearDown();
      SetUp();
    }
    BuildPoint* plot = Plot(a, c.segment, 0);
    plot->_isRent = c.rent;
    plot->_protected = c.protect;
    // With segment 1 aimed at, Plot(a, 1, 0) is the aimed plot itself, and setting the next plot's
    // flags would overwrite those just given to it.
    if (c.segment == 0) {
      Plot(a, 1, 0)->_protected = c.nextProtected;
      Plot(a, 1, 0)->_isRent = c.nextRent;
      if (c.nextTaken) Place(Record("b1", "A", Plot(a, 1, 0)));
    }
    Builder::SpawnPreBuild(c.ghost);
    ASSERT_NE(Builder::CurrentPreBuild(), nullptr);
    AimGhostAt(plot);
    // For a rent plot the test doesn't name the plot chosen instead; the position check below uses
    // whichever one was selected.
    if (c.rent)
      EXPECT_NE(BuildPoint::SelectedFreeBuild.get(), plot);
    else
      EXPECT_EQ(BuildPoint::SelectedFreeBuild.get(), plot);
    EXPECT_NEAR(Vector3::Distance(Builder::PreBuildPoint()->position(), BuildPoint::SelectedFreeBuild->transform()->position()), 0, 0.01f);
    EXPECT_EQ(Green(), c.green);
    EXPECT_EQ(Builder::IsCanBuild, c.green);
    EXPECT_EQ(Builder::IsCollide, !c.green);
  }
  eng::Resources::Unregister("Builds/Wide");
  eng::Resources::Unregister("Prebuilds/Wide");
}

// Follows one ghost through spawning, respawning, turning and despawning. The rotation counter
// ends at 3: one for each of the two successful spawns and one for the button, while a missing
// ghost adds nothing.
TEST_F(MapInputTest, GhostIsMadeOnceTurnsByStepsAndHidesItsButtonWithoutAGhost) {
  int rotated = 0;
  Builder::OnPreBuildRotated.Add(builder, [&rotated] { ++rotated; });
  aim->SetPosition(Screen(Plot(a, 0, 1)));
  Frames(2);
  EXPECT_GT(rotate->transform()->position().x, camera->pixelWidth());  // off screen
  EXPECT_FALSE(Builder::IsCollide);

  eng::LogCapture log;
  Builder::SpawnPreBuild("Missing");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "There is no placement ghost Prebuilds/Missing"));
  EXPECT_EQ(Builder::CurrentPreBuild(), nullptr);
  EXPECT_EQ(rotated, 0);

  Builder::SpawnPreBuild("Kiosk");
  Builder::PreBuild* first = Builder::CurrentPreBuild();
  ASSERT_NE(first, nullptr);
  eng::GameObject* ghost = first->PreBuildGO.get();
  EXPECT_EQ(ghost->name(), "Kiosk");
  EXPECT_EQ(ghost->transform()->parent(), Builder::PreBuildPoint());
  Frames(120);
  // A new ghost starts from 0 and takes one random step either way, so it settles at 90 or 270.
  EXPECT_TRUE(Builder::GetPrebuildAngle() == 90 || Builder::GetPrebuildAngle() == 270) << Builder::GetPrebuildAngle();
  Vector3 onScreen = rotate->transform()->position();
  EXPECT_NEAR(onScreen.x, Screen(Plot(a, 0, 1)).x, 0.5f);

  // The same ghost again: the cached object, one more random step.
  Builder::SpawnPreBuild("Kiosk");
  EXPECT_EQ(Builder::PreBuilds().size(), 1u);
  EXPECT_EQ(Builder::CurrentPreBuild()->PreBuildGO.get(), ghost);
  EXPECT_EQ(rotated, 2);
  Frames(120);
  // One more step either way from 90 or 270 ends at 0, 180 or 360, all multiples of 180.
  EXPECT_EQ(Builder::GetPrebuildAngle() % 180, 0) << Builder::GetPrebuildAngle();

  // The rotate button turns by one step.
  const int before = Builder::GetPrebuildAngle();
  rotate->onClick.Invoke();
  Frames(120);
  // Adding 360 before the remainder copes with an angle that wraps: from 360 to 90 the difference
  // is -270, and -270 + 360 = 90.
  EXPECT_EQ((Builder::GetPrebuildAngle() - before + 360) % 360, 90);
  EXPECT_EQ(rotated, 3);

  // A missing ghost leaves the current one as it is.
  Builder::SpawnPreBuild("Missing");
  EXPECT_EQ(Builder::CurrentPreBuild()->PreBuildGO.get(), ghost);
  EXPECT_TRUE(ghost->activeSelf());

  // Despawning hides the cached object without destroying it. The rotate button leaves the screen
  // in the next frame's update, hence the frame before that check.
  Builder::DespawnPreBuild();
  EXPECT_EQ(Builder::CurrentPreBuild(), nullptr);
  EXPECT_FALSE(ghost->activeSelf());
  EXPECT_EQ(Builder::GetPrebuildAngle(), 0);
  Frames(1);
  EXPECT_FALSE(Builder::IsCollide);
  EXPECT_GT(rotate->transform()->position().x, camera->pixelWidth());
}

TEST_F(MapInputTest, FindNearestPointCentresTheNearestFreePlotUnderTheAimPoint) {
  rig->ControlCamera = true;
  // Moves the camera to the other street first, so the search has a real distance to glide.
  rig->GoToPoint(Plot(b, 0, 1)->transform()->position());
  Frames(300);
  aim->SetPosition({200, 160, 0});
  Plot(a, 0, 1)->_isRent = true;  // rent plots are skipped
  // The start is 3 units from a plot just turned into a rent plot, so the nearest one left is on
  // the same side of the next segment. The target is set at once; the camera needs the frames
  // below to arrive.
  builder->FindNearestPoint(Plot(a, 0, 1)->transform()->position() + Vector3{3, 0, 0});
  EXPECT_EQ(builder->TargetPosition(), Plot(a, 1, 1)->transform()->position());
  Frames(300);
  Vector3 seen = camera->WorldToScreenPoint(Plot(a, 1, 1)->transform()->position());
  EXPECT_NEAR(seen.x, 200, 0.5f);
  EXPECT_NEAR(seen.y, 160, 0.5f);
}

// "Build a supplier" opens the store from a building's close view: the camera still glides back when the store
// looks for a free plot.
TEST_F(MapInputTest, TheStoreOpenedFromABuildingsCloseViewFindsAFreePlotOfTheStreet) {
  rig->ControlCamera = true;
  // The two buildings fill segment 0, which leaves the two plots of segment 1 as the valid
  // answers.
  Place(Record("b1", "A", Plot(a, 0, 0)));
  Place(Record("b2", "A", Plot(a, 0, 1)));
  const std::vector<BuildPoint*> free = {Plot(a, 1, 0), Plot(a, 1, 1)};
  for (const BuildPoint* plot : free) ASSERT_TRUE(plot->IsEmpty(false));
  aim->SetPosition({200, 160, 0});
  rig->GoToPoint(Plot(a, 0, 0)->transform()->position());
  BuildPoint::SelectedBuildedBuild = Plot(a, 0, 0);
  Frames(300);
  // Clearing the selection ends the close view. Only two frames pass before the search, so it runs
  // while the camera is still on its way; waiting longer would no longer test that.
  BuildPoint::SelectedBuildedBuild = nullptr;
  Frames(2);
  Builder::SpawnPreBuild("Kiosk");
  builder->FindNearestPoint();
  Frames(600);
  BuildPoint* chosen = BuildPoint::SelectedFreeBuild.get();
  ASSERT_NE(chosen, nullptr);
  EXPECT_NE(std::find(free.begin(), free.end(), chosen), free.end()) << chosen->name();
  Vector3 seen = camera->WorldToScreenPoint(chosen->transform()->position());
  EXPECT_NEAR(seen.x, 200, 1);
  EXPECT_NEAR(seen.y, 160, 1);
  EXPECT_TRUE(Green());
  EXPECT_TRUE(Builder::IsCanBuild);
}

TEST_F(MapInputTest, PhotoModeTakesTheCameraDestroysWindowsAndGivesItBackWhenPressedAgain) {
  // The rig must hold the camera first, so that the test can see it being taken and later
  // returned.
  rig->ControlCamera = true;
  eng::Instantiate(*eng::Resources::Load("UI/MainHUD"))->GetComponent<AbstractWindow>()->Show();
  Frames(60);

  // The camera and the tutorials change hands within the click itself, but the windows are gone
  // only after the next frame.
  toggle->onClick.Invoke();
  EXPECT_TRUE(photo->IsOn());
  EXPECT_FALSE(rig->ControlCamera);
  EXPECT_TRUE(flight->ControlCamera);
  EXPECT_FALSE(tutorials->IsActive());
  Frames(1);
  EXPECT_EQ(AbstractWindow::CurrentWindowsCount(), 0);
  EXPECT_FLOAT_EQ(eng::RenderSettings::fogEndDistance, 3000);
  EXPECT_FLOAT_EQ(camera->farClipPlane(), 3000);
  // A pop-up opening now is gone at the end of the same frame; the toggle stays.
  eng::Instantiate(*eng::Resources::Load("UI/Other"))->GetComponent<AbstractWindow>()->Show();
  EXPECT_EQ(AbstractWindow::CurrentWindowsCount(), 1);
  Frames(1);
  EXPECT_EQ(AbstractWindow::CurrentWindowsCount(), 0);
  EXPECT_TRUE(eng::Alive(toggle));

  // Free flight: forward along its own axis, pitch stopped at 89 degrees.
  const Vector3 before = camera->transform()->position();
  for (int i = 0; i < 120; ++i) {
    // The axes are given anew for each frame. The huge mouse value would turn the camera far past
    // straight down if the pitch were not stopped.
    eng::Input::SetAxis("Vertical", 1);
    eng::Input::SetAxis("Mouse Y", -100000);
    Frames(1);
  }
  // The goal is at the limit exactly, while the camera follows it gradually, so its own angle is
  // checked after more frames and with a tolerance.
  EXPECT_FLOAT_EQ(flight->GoalRotation().x, StrangeAirplane::kPitchLimit);
  EXPECT_GT(Vector3::Distance(camera->transform()->position(), before), 1);
  Frames(60);
  EXPECT_NEAR(camera->transform()->eulerAngles().x, 89, 0.5f);

  toggle->onClick.Invoke();
  EXPECT_FALSE(photo->IsOn());
  EXPECT_TRUE(rig->ControlCamera);
  EXPECT_FALSE(flight->ControlCamera);
  EXPECT_TRUE(tutorials->IsActive());
  // The HUD is back right after the click, and it must outlast two more frames, which shows that
  // the clearing of windows has stopped too.
  EXPECT_EQ(OpenWindow(), "MainHUD");
  Frames(2);
  EXPECT_EQ(OpenWindow(), "MainHUD");
  EXPECT_LT(camera->farClipPlane(), 3000);
}

}  // namespace
