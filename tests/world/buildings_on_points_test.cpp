// Buildings standing on build points through the building merge, and the construction state of their models.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/scene3d/line_renderer.h"
#include "game/build_point_access.h"
#include "game/builds_catalog_controller.h"
#include "game/builds_controller.h"
#include "game/street_security_controller.h"
#include "game/streets_controller.h"
#include "tests/support/plain_walk.h"
#include "tests/world/two_streets_fixture.h"
#include "world/bad_good_perk_holder.h"
#include "world/build_point.h"
#include "world/building_holder.h"
#include "world/building_marker.h"
#include "world/building_models.h"
#include "world/building_state_generator.h"
#include "world/city_layout.h"
#include "world/house_cell.h"
#include "world/segment_point.h"
#include "world/street_point.h"

namespace {

using Build = BuildsController::Build;
using State = BuildingHolder::BuildingState;
using Kind = BuildingMarker::ActualType;

// The tests store records through UpdateBuild and read the points straight afterwards: placing,
// replacing and removing models takes effect within the call. Only outlines, timed rays and due
// raid orders need frames to pass. Street a belongs to player "A" and street b to "B"; a's point 1
// and b's point 0 overlap in one grid cell, which the capture and raid tests depend on.
class BuildingsOnPointsTest : public test::TwoStreetsTest {
 protected:
  static Build::Building Timer(int progress) {
    Build::Building timer;
    timer.progress = progress;
    return timer;
  }
  // Null entries are skipped, so an empty result means that no scaffolding stands, whatever the
  // size of the holder's list.
  static std::vector<std::string> PieceNames(const BuildPoint* point) {
    std::vector<std::string> names;
    for (const auto& piece : point->GetBuildingHolder()->RebuildObjects())
      if (piece) names.push_back(piece->name());
    return names;
  }
  // Needs a model on the point with a child named "Ready"; check GetBuildedBuild() for null before
  // calling it.
  static bool ReadyShown(const BuildPoint* point) {
    return point->GetBuildedBuild()->transform()->Find("Ready")->gameObject()->activeSelf();
  }

};

TEST_F(BuildingsOnPointsTest, MergedBuildingStandsOnItsPointWithItsState) {
  struct Case {
    const char* label;
    std::optional<int> building;
    bool destroying;
    bool started;
    State state;
    std::vector<std::string> pieces;
    Kind marker;
  };
  // The last row has a finished construction timer next to a demolition timer: the demolition
  // decides the state, hides the "Ready" part and leaves the marker without a kind. NoAlliance in
  // the second row is the ordinary result for a started building whose need has no supplier.
  const std::vector<Case> cases{
      {"first version under construction", 10, false, false, State::Building, {"BuildingState(Clone)"}, Kind::Building},
      {"finished and started", 100, false, true, State::Ready, {}, Kind::NoAlliance},
      {"finished, not started", 100, false, false, State::Ready, {}, Kind::NeedActivation},
      {"being demolished", 100, true, true, State::Removing, {"RemovingState(Clone)"}, Kind::None},
  };
  int n = 0;
  for (const Case& c : cases) {
    BuildPoint* point = a->GetBuildPoints()[static_cast<size_t>(n)];
    // The counter is raised here, after the point was picked, so case 0 uses point 0 and id "b0".
    // A separate point and id per case keep the buildings from replacing one another.
    Build build = Record("b" + std::to_string(n++), "A", point);
    if (c.building) build.building = Timer(*c.building);
    if (c.destroying) build.destroying = Timer(20);
    build.started = c.started;
    BuildsController::UpdateBuild(build);

    ASSERT_NE(point->GetBuildedBuild(), nullptr) << c.label;
    EXPECT_EQ(point->GetBuildedBuild()->name(), "Kiosk(Clone)") << c.label;
    EXPECT_EQ(point->GetBuildedBuild()->transform()->parent(), point->transform()) << c.label;
    EXPECT_EQ(point->GetBuildedBuild()->transform()->position(), point->transform()->position()) << c.label;
    EXPECT_FALSE(point->_emptyBuild->activeSelf()) << c.label;
    EXPECT_EQ(point->GetBuildInstanceItemId(false), build._id.Text()) << c.label;
    EXPECT_EQ(point->GetBuildItemId(), "kiosk") << c.label;
    EXPECT_EQ(point->GetBuildOwnerId(), "A") << c.label;
    EXPECT_EQ(BuildPoint::GetBuildPointByBuildInstanceId(build._id.Text()), point) << c.label;
    // The footprint is registered under the point's own position, so a lookup in the grid leads
    // back to the point.
    EXPECT_EQ(HouseCell::GetInPos(point->transform()->position())->MyBuildPoint, point) << c.label;
    EXPECT_EQ(PieceNames(point), c.pieces) << c.label;
    EXPECT_EQ(ReadyShown(point), c.state == State::Ready) << c.label;
    EXPECT_EQ(point->GetBuildingMarker()->GetActualType(), c.marker) << c.label;
  }
  // The other points of the street stay empty.
  EXPECT_TRUE(a->GetBuildPoints()[5]->_emptyBuild->activeSelf());
}

TEST_F(BuildingsOnPointsTest, ScaffoldingFollowsEveryVersionAndLeavesWhenTheTimersEnd) {
  BuildPoint* point = a->GetBuildPoints()[1];
  Build build = Record("b1", "A", point);
  build.building = Timer(40);
  BuildsController::UpdateBuild(build);
  // Kept to compare identity at the end: the versions in between may change the scaffolding but
  // must not recreate the model.
  eng::GameObject* model = point->GetBuildedBuild();
  EXPECT_EQ(PieceNames(point), std::vector<std::string>{"BuildingState(Clone)"});

  // The construction timer is still at 40 here, so both timers run. Only the demolition piece may
  // remain, which shows that the construction piece was taken down when the state changed.
  build.destroying = Timer(5);
  BuildsController::UpdateBuild(build);
  EXPECT_EQ(PieceNames(point), std::vector<std::string>{"RemovingState(Clone)"});

  // The demolition is called off and construction is finished: no timer is left that asks for
  // scaffolding, and the "Ready" part returns.
  build.destroying.reset();
  build.building = Timer(100);
  BuildsController::UpdateBuild(build);
  EXPECT_TRUE(PieceNames(point).empty());
  EXPECT_TRUE(ReadyShown(point));
  // The same type keeps the same model through every version.
  EXPECT_EQ(point->GetBuildedBuild(), model);
}

TEST_F(BuildingsOnPointsTest, ChangedTypeReplacesTheModelAndBlanksAreDropped) {
  BuildPoint* point = a->GetBuildPoints()[1];
  Build build = Record("b1", "A", point);
  BuildsController::UpdateBuild(build);
  // The handle turns false once its object is destroyed, so the old model can be checked without
  // touching a dangling pointer.
  eng::Handle<eng::GameObject> old(point->GetBuildedBuild());
  // The id and the point stay the same and only the type differs, which is enough to replace the
  // model. The footprint checked below must then come from the new model, because the old one went
  // together with its own.
  build.typeId = "guardhouse";
  BuildsController::UpdateBuild(build);
  EXPECT_FALSE(old);
  ASSERT_NE(point->GetBuildedBuild(), nullptr);
  EXPECT_EQ(point->GetBuildedBuild()->name(), "GuardHouse(Clone)");
  EXPECT_EQ(point->GetBuildItemId(), "guardhouse");
  EXPECT_EQ(HouseCell::GetInPos(point->transform()->position())->MyBuildPoint, point);
}

TEST_F(BuildingsOnPointsTest, RemovedBuildingClearsItsPoint) {
  BuildPoint* point = a->GetBuildPoints()[1];
  BuildsController::UpdateBuild(Record("b1", "A", point));
  eng::Handle<eng::GameObject> model(point->GetBuildedBuild());
  std::vector<BuildPoint*> builded;
  // Added after the building was placed, so the list holds only what the removal reports: exactly
  // one call, for this point.
  BuildPoint::OnBuilded.Add(point, [&](BuildPoint* p) { builded.push_back(p); });

  // Removal goes by building id through the installed access, which has to find the point itself.
  // It clears the model, the ids, the owner and the footprint and shows the empty plot again, all
  // before a frame runs.
  BuildPointAccess::Installed()->RemoveBuildOf("b1");
  EXPECT_FALSE(model);
  EXPECT_EQ(point->GetBuildedBuild(), nullptr);
  EXPECT_TRUE(point->_emptyBuild->activeSelf());
  EXPECT_EQ(point->GetBuildInstanceItemId(false), "");
  EXPECT_EQ(point->GetBuildItemId(), "");
  EXPECT_EQ(point->GetBuildOwnerId(), "");
  EXPECT_FALSE(HouseCell::IsBusy(point->transform()->position()));
  EXPECT_EQ(builded, std::vector<BuildPoint*>{point});
}

// Several changes in one frame: after it every active point of the player shows its outline exactly when no
// footprint covers it, as the last change left the footprints.
TEST_F(BuildingsOnPointsTest, OutlinesAfterAFrameOfChangesFollowTheLastOfThem) {
  BuildPoint* point = a->GetBuildPoints()[1];
  BuildPoint* other = a->GetBuildPoints()[0];
  ASSERT_TRUE(point->isActiveAndEnabled() && other->isActiveAndEnabled());
  // Compares the outline of each active point with the grid as it is at the time of the call.
  // Inactive points are left out.
  auto expectOutlines = [&](const char* when) {
    SCOPED_TRACE(when);
    for (BuildPoint* p : a->GetBuildPoints()) {
      if (!p->isActiveAndEnabled()) continue;
      EXPECT_EQ(p->_outline->gameObject()->activeSelf(), !HouseCell::IsBusy(p->transform()->position())) << p->name();
    }
  };
  // Point 1 gets its building and loses it again before the frame, while point 0 keeps its own. An
  // outline decided at the first change would stay hidden on point 1 although its cell is free
  // again.
  BuildsController::UpdateBuild(Record("b1", "A", point));
  BuildsController::UpdateBuild(Record("b2", "A", other));
  BuildPointAccess::Installed()->RemoveBuildOf("b1");
  Frames(1);
  expectOutlines("the first removed in the frame it stood");
  EXPECT_TRUE(point->_outline->gameObject()->activeSelf());
  // The reverse of the first round: point 1 is covered again and point 0 becomes free, so both
  // outlines have to change in one frame.
  BuildsController::UpdateBuild(Record("b1", "A", point));
  BuildPointAccess::Installed()->RemoveBuildOf("b2");
  Frames(1);
  expectOutlines("the first back, the second removed");
  EXPECT_FALSE(point->_outline->gameObject()->activeSelf());
}

TEST_F(BuildingsOnPointsTest, RentPointRemovalReportsTheFormerBuildingOwner) {
  BuildPoint* point = a->GetBuildPoints()[1];
  point->_isRent = true;  // an ordinary plot flagged by hand: it has no rent indicator
  // Announced before the update, because placing the building on the flagged point already logs
  // this error.
  _errors.Expect("No rent indicator on the rent point");
  // The building belongs to "B" although the point lies on A's street, so the report can be told
  // apart from one that names the street's owner.
  BuildsController::UpdateBuild(Record("b1", "B", point));
  std::vector<std::string> removed;
  BuildPoint::OnRentBuildRemoved.Add(point, [&](std::string owner, std::string street, int x, int y) {
    removed.push_back(owner + " " + street + " " + std::to_string(x) + " " + std::to_string(y));
  });
  point->RemoveBuild();
  // The report holds the building's owner, the street and the two plot numbers. RemoveBuild also
  // clears the owner on the point, so the owner has to be read before that happens.
  EXPECT_EQ(removed, std::vector<std::string>{"B sA 1 1"});
}

TEST_F(BuildingsOnPointsTest, CapturedBuildingLeavesItsOldFootprintInTheSameMerge) {
  // A's right plot and B's left plot share a cell of the grid.
  BuildPoint* from = a->GetBuildPoints()[1];
  BuildPoint* to = b->GetBuildPoints()[0];
  // Without a shared cell the test would pass trivially, since the two footprints could not
  // collide.
  ASSERT_EQ(from->_cellKey(), to->_cellKey());
  BuildsController::UpdateBuild(Record("b1", "A", from));
  eng::Handle<eng::GameObject> old(from->GetBuildedBuild());

  // The same id arrives with a new owner and point, which moves the building. The old point has to
  // give up its model and cell before the new one claims the cell, and the lookup by id must lead
  // to the new point.
  BuildsController::UpdateBuild(Record("b1", "B", to));
  EXPECT_FALSE(old);
  EXPECT_TRUE(from->_emptyBuild->activeSelf());
  EXPECT_EQ(from->GetBuildInstanceItemId(false), "");
  ASSERT_NE(to->GetBuildedBuild(), nullptr);
  EXPECT_EQ(to->GetBuildOwnerId(), "B");
  EXPECT_EQ(BuildPoint::GetBuildPointByBuildInstanceId("b1"), to);
  // The new footprint took the shared cell: the old one did not stand in its way.
  EXPECT_EQ(HouseCell::GetInPos(to->transform()->position())->MyBuildPoint, to);
}

// The points of one building change are checked in turn; when a check adds or removes records, the points
// checked after it see the record as it is then (gone, or stored again elsewhere), not as it was.
TEST_F(BuildingsOnPointsTest, PointsCheckedAfterARecordChangedMidDispatchSeeItAsItIsThen) {
  struct Case {
    const char* label;
    bool storedAgain;  // at the fourth point; otherwise only removed
  };
  // Both runs remove the record while the points are still being told about it. The second stores
  // it again for the fourth point, which is checked after the first.
  for (const Case& c : {Case{"removed", false}, Case{"removed and stored again at another point", true}}) {
    BuildPoint* first = a->GetBuildPoints()[0];
    BuildPoint* later = a->GetBuildPoints()[3];
    const Build moved = Record("b1", "A", later);
    eng::LogCapture log;
    // Lets the listener act on the first report only; a further report from the same point would
    // otherwise remove the record again, even after it was stored anew.
    bool once = true;
    const eng::ListenerId listener = BuildPoint::OnBuilded.Add([&](BuildPoint* point) {
      if (point != first || !once) return;
      once = false;
      // This runs inside the UpdateBuild call below, between the check of the first point and
      // those of the later ones.
      BuildsController::RemoveBuild("b1");
      // Records made meanwhile take new places in memory.
      for (int n = 0; n < 8; ++n) BuildsController::AllBuilds.Store("pad" + std::to_string(n), moved);
      if (c.storedAgain) BuildsController::AllBuilds.Store("b1", moved);
    });
    // Only the run that leaves the record missing may log this error; in the other run the count
    // checked below must be zero.
    if (!c.storedAgain) _errors.Expect("BuildPoint: no record of build b1");
    BuildsController::UpdateBuild(Record("b1", "A", first));
    // The listener captures variables of this loop pass by reference, so it has to be removed
    // before they go out of scope.
    BuildPoint::OnBuilded.Remove(listener);

    // The first point keeps its model: taking the record out of the controller does not clear a
    // point that was already built, unlike RemoveBuildOf on the point access.
    EXPECT_NE(first->GetBuildedBuild(), nullptr) << c.label;
    // Every later point of the player heard it; each found the record gone, or the one standing on the fourth.
    EXPECT_EQ(log.Count("BuildPoint: no record of build b1") > 0, !c.storedAgain) << c.label;
    EXPECT_EQ(later->GetBuildedBuild() != nullptr, c.storedAgain) << c.label;
    EXPECT_EQ(later->GetBuildInstanceItemId(false), c.storedAgain ? "b1" : "") << c.label;

    // The models outlive their records here, so both points are cleared by hand before the next
    // run uses them again. GameStarted then does away with the pad records.
    for (BuildPoint* point : {first, later}) point->RemoveBuild();
    BuildsController::GameStarted();
  }
}

TEST_F(BuildingsOnPointsTest, RecordOfAnotherStreetWithMatchingNumbersIsIgnored) {
  // Both points have index 1 in their street. A match on plot numbers alone would put the building
  // on both, so the street has to be compared as well.
  BuildPoint* mine = a->GetBuildPoints()[1];
  BuildPoint* theirs = b->GetBuildPoints()[1];
  BuildsController::UpdateBuild(Record("b1", "B", theirs));
  EXPECT_EQ(mine->GetBuildedBuild(), nullptr);
  EXPECT_TRUE(mine->_emptyBuild->activeSelf());
  EXPECT_NE(theirs->GetBuildedBuild(), nullptr);
}

TEST_F(BuildingsOnPointsTest, BuildingOnAClosedSegmentOpensIt) {
  BuildPoint* point = a->GetBuildPoints()[11];
  // Confirms that the point's segment starts closed; otherwise the check after the update would
  // prove nothing.
  ASSERT_FALSE(point->GetParentSegmentPoint()->gameObject()->activeSelf());
  BuildsController::UpdateBuild(Record("b1", "A", point));
  EXPECT_TRUE(point->GetParentSegmentPoint()->gameObject()->activeSelf());
  EXPECT_NE(point->GetBuildedBuild(), nullptr);
}

TEST_F(BuildingsOnPointsTest, TypeWithoutModelLeavesThePointBlankAndCatalogueTypesGetTheStandIn) {
  BuildPoint* point = a->GetBuildPoints()[1];
  _errors.Expect("There is no build named unknown");
  BuildsController::UpdateBuild(Record("b1", "A", point, "unknown"));
  EXPECT_EQ(point->GetBuildedBuild(), nullptr);
  // The plot is hidden although no model stands on it: the point is taken by a record but has
  // nothing to show, and it takes over no type id either.
  EXPECT_FALSE(point->_emptyBuild->activeSelf());
  EXPECT_EQ(point->GetBuildItemId(), "");

  BuildsCatalogController::BuildType type;
  type._id = "market";
  type.name = "Night Market";
  BuildsCatalogController::AllBuilds.Store("market", type);
  BuildingModels::AddMissingFromCatalogue();
  // A different building id on the same point: the failed attempt before it must not keep the
  // point blocked.
  BuildsController::UpdateBuild(Record("b2", "A", point, "market"));
  ASSERT_NE(point->GetBuildedBuild(), nullptr);
  EXPECT_EQ(point->GetBuildedBuild()->name(), "NightMarket(Clone)");
}

TEST_F(BuildingsOnPointsTest, SupplyStateIsBadWhenANeedIsFull) {
  BuildPoint* point = a->GetBuildPoints()[1];
  Build build = Record("b1", "A", point);
  BuildsController::UpdateBuild(build);
  EXPECT_EQ(point->GetBadGoodPerkHolder()->CurrentType(), BadGoodPerkHolder::EffectType::Good);
  // A progress of 100 on the need turns the effect to Bad. The point learns of it only through the
  // next UpdateBuild with the changed record.
  build.perksProduce.negative[0].progress = 100;
  BuildsController::UpdateBuild(build);
  EXPECT_EQ(point->GetBadGoodPerkHolder()->CurrentType(), BadGoodPerkHolder::EffectType::Bad);
}

// A model of the given cells, standing alone in the scene.
BuildingHolder* HolderWithCells(std::vector<HouseCell::CellPoint> cells) {
  auto* go = eng::GameObject::Create("House");
  auto* holder = go->AddComponent<BuildingHolder>();
  // The cells must be set before SetBuildingProcess is called, because it lays one scaffolding
  // piece for each of them.
  go->AddComponent<HouseCell>()->_cellPoints = std::move(cells);
  return holder;
}

// Counts the sides open towards a neighbouring cell. A side without an object counts as closed;
// the piece must carry a BuildingStateGenerator.
int ActiveSides(const eng::GameObject* piece) {
  int n = 0;
  for (const auto& scan : piece->GetComponent<BuildingStateGenerator>()->_scanDirections)
    n += scan._directionObj && scan._directionObj->activeSelf();
  return n;
}

TEST_F(BuildingsOnPointsTest, ScaffoldingPiecesOpenTowardsTheOtherCells) {
  // A lone cell has no neighbour in any direction, so its piece keeps no side objects at all
  // rather than inactive ones.
  BuildingHolder* single = HolderWithCells({{0, 0, 0}});
  single->SetBuildingProcess(State::Building, "X");
  ASSERT_EQ(single->RebuildObjects().size(), 1u);
  for (const auto& scan : single->RebuildObjects()[0]->GetComponent<BuildingStateGenerator>()->_scanDirections)
    EXPECT_EQ(scan._directionObj, nullptr);

  // Three cells in a line along z: the end pieces have one neighbour each and the middle one has
  // two, hence 1, 2, 1. Cell (0, 0, 1) lies one CellScale along z from the model.
  BuildingHolder* row = HolderWithCells({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
  row->SetBuildingProcess(State::Building, "X");
  const auto& pieces = row->RebuildObjects();
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(ActiveSides(pieces[0].get()), 1);
  EXPECT_EQ(ActiveSides(pieces[1].get()), 2);
  EXPECT_EQ(ActiveSides(pieces[2].get()), 1);
  EXPECT_EQ(pieces[1]->transform()->position(), (eng::Vector3{0, 0, HouseCell::CellScale}));
}

TEST_F(BuildingsOnPointsTest, HolderStateChangesEndWithThePiecesTheyName) {
  struct Case { State from, to; size_t pieces; };
  // Removing to Building clears the construction pieces again in the demolition step.
  for (Case c : {Case{State::Ready, State::Building, 1}, Case{State::Building, State::Removing, 1},
                 Case{State::Removing, State::Building, 0}, Case{State::Building, State::Ready, 0}}) {
    // A new holder per case, so no pieces or flags carry over from the previous transition.
    BuildingHolder* holder = HolderWithCells({{0, 0, 0}});
    holder->SetBuildingProcess(c.from, "X");
    holder->SetBuildingProcess(c.to, "X");
    EXPECT_EQ(holder->RebuildObjects().size(), c.pieces) << static_cast<int>(c.from) << "->" << static_cast<int>(c.to);
    // The flags follow the last state set and not the pieces: after Removing to Building there are
    // no pieces, yet WasBuilding() is true.
    EXPECT_EQ(holder->WasBuilding(), c.to == State::Building);
    EXPECT_EQ(holder->WasRemoving(), c.to == State::Removing);
  }
}

}  // namespace

namespace {

TEST_F(BuildingsOnPointsTest, BuildingMarkerIsKeyedByItsPointAndListedWhileItsModelStands) {
  BuildPoint* point = a->GetBuildPoints()[2];
  BuildsController::UpdateBuild(Record("b1", "A", point));
  BuildingMarker* marker = point->GetBuildingMarker();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->GetBuildPoint(), point);
  // The key joins the CrutchYCoord number, a second number (1 here) and the street id with
  // underscores. The street id keeps plots with equal numbers on different streets apart.
  EXPECT_EQ(marker->GetKey(), std::to_string(point->CrutchYCoord()) + "_1_sA");
  EXPECT_EQ(std::count(BuildingMarker::AllMarkers.begin(), BuildingMarker::AllMarkers.end(), marker), 1);

  point->RemoveBuild();
  // The marker goes with its model, so after the removal its address is only compared and not
  // followed.
  EXPECT_EQ(std::count(BuildingMarker::AllMarkers.begin(), BuildingMarker::AllMarkers.end(), marker), 0);
}

TEST_F(BuildingsOnPointsTest, TheMarkerDebugDrawsATenUnitRayAboveEveryMarkerForTenSeconds) {
  for (int i : {2, 4}) BuildsController::UpdateBuild(Record("b" + std::to_string(i), "A", a->GetBuildPoints()[i]));
  ASSERT_EQ(BuildingMarker::AllMarkers.size(), 2u);
  BuildingMarker::DebugAllMarkers();
  std::vector<eng::LineRenderer*> rays = eng::GameObject::FindObjectsOfType<eng::LineRenderer>();
  ASSERT_EQ(rays.size(), 2u);
  // Pairs ray i with marker i, so this also relies on the search returning the rays in the order
  // in which the markers are listed.
  for (size_t i = 0; i < rays.size(); ++i) {
    const eng::Vector3 from = BuildingMarker::AllMarkers[i]->transform()->position();
    EXPECT_EQ(rays[i]->GetPosition(0), from);
    EXPECT_EQ(rays[i]->GetPosition(1), (from + eng::Vector3{0, 10, 0}));
  }
  // 90 frames of 0.1 s make 9 s, when both rays must still be there; 20 more bring the total to 11
  // s, past their ten seconds.
  Frames(9 * 10, 0.1);
  EXPECT_EQ(eng::GameObject::FindObjectsOfType<eng::LineRenderer>().size(), 2u);
  Frames(2 * 10, 0.1);
  EXPECT_TRUE(eng::GameObject::FindObjectsOfType<eng::LineRenderer>().empty());
}

TEST_F(BuildingsOnPointsTest, RaidStateSetsTheKindOnlyInsideACellSharedWithThePlayer) {
  auto profile = LoginController::LoginResponse;
  // The orders below are judged against this time: 10 lies in the past, so such an order is due,
  // while 5000 is still ahead.
  profile.timestamp = 1000;
  LoginController::SetLoginResponse(profile);
  StreetSecurityController::StoreForTests("sA", 1);
  StreetSecurityController::StoreForTests("sB", 1);
  using Order = BuildsController::RaidOrder;
  const Order byB{"o1", "B", 10, false};
  const Order byA{"o2", "A", 10, false};
  const Order pendingByA{"o3", "A", 5000, false};
  struct Case {
    const char* label;
    const char* owner;
    bool shared;
    bool canCancel;
    std::vector<Order> orders;
    Kind kind;
  };
  // A raid that offers the player nothing gives way to the ordinary rule: with canCancel false the
  // own building shows NoAlliance. The last row repeats the due order of the row before it, but
  // away from the shared cell it has no effect.
  const std::vector<Case> cases{
      {"own building under attack that may be defended", "A", true, true, {byB}, Kind::RaidDefend},
      {"own building whose attackers cannot be stopped", "A", true, false, {byB}, Kind::NoAlliance},
      {"neighbour's building to attack", "B", true, false, {}, Kind::RaidAttack},
      {"neighbour's building whose order is pending", "B", true, false, {pendingByA}, Kind::None},
      {"neighbour's building ready to capture", "B", true, false, {byA}, Kind::RaidFinal},
      {"neighbour's building away from the player keeps its kind", "B", false, false, {byA}, Kind::None},
  };
  for (const Case& c : cases) {
    // A's point 1 and B's point 0 lie in the shared cell, B's point 3 does not. The owner is
    // compared through std::string because comparing two const char* would compare addresses.
    BuildPoint* point = c.shared ? (c.owner == std::string("A") ? a->GetBuildPoints()[1] : b->GetBuildPoints()[0])
                                 : b->GetBuildPoints()[3];
    Build record = Record(std::string("b_") + c.label, c.owner, point);
    record.raids.canCancel = c.canCancel;
    record.raids.list = c.orders;
    BuildsController::UpdateBuild(record);
    EXPECT_EQ(point->GetBuildingMarker()->GetActualType(), c.kind) << c.label;
    // Frees the point, as several cases stand on the same one.
    point->RemoveBuild();
  }
}

TEST_F(BuildingsOnPointsTest, APendingOrderOfThePlayerOffersTheCaptureWhenItIsDueWithoutAPush) {
  auto profile = LoginController::LoginResponse;
  profile.timestamp = 1000;
  LoginController::SetLoginResponse(profile);
  StreetSecurityController::StoreForTests("sB", 1);
  BuildPoint* point = b->GetBuildPoints()[0];
  Build record = Record("b_pending", "B", point);
  // The order falls due at 1002, two seconds after the login time of 1000. No further UpdateBuild
  // follows, so the marker has to change as time passes.
  record.raids.list = {BuildsController::RaidOrder{"o1", "A", 1002, false}};
  BuildsController::UpdateBuild(record);
  EXPECT_EQ(point->GetBuildingMarker()->GetActualType(), Kind::None);
  // 2.5 s bring the time to about 1002.5, still within the second after the order falls due. The
  // next ten frames lead to 1003.5, where the capture is offered.
  Frames(25, 0.1);
  EXPECT_EQ(point->GetBuildingMarker()->GetActualType(), Kind::None) << "within the second of its activation";
  Frames(10, 0.1);
  EXPECT_EQ(point->GetBuildingMarker()->GetActualType(), Kind::RaidFinal);
  point->RemoveBuild();
}

}  // namespace

namespace {

// The city's searches of subtrees for its counted kinds find what the plain walk finds: a marker standing
// before the model (a rent indicator under the empty plot), a model deactivated, moved and removed, checked
// right after each change and after the frame.
TEST_F(BuildingsOnPointsTest, SubtreeSearchesOfTheCityFindWhatThePlainWalkFinds) {
  std::vector<eng::GameObject*> roots{a->gameObject(), b->gameObject(), a->transform()->root()->gameObject()};
  // Compares the engine's search with a plain walk from many starting objects: the streets, their
  // common root, the segments, and for each point the chain of last children down to a leaf. The
  // list is built anew on each call because the steps between calls change the hierarchy.
  auto expectAgreement = [&](const char* when) {
    SCOPED_TRACE(when);
    std::vector<eng::GameObject*> objects = roots;
    for (SegmentPoint* segment : a->GetSegmentPoints()) objects.push_back(segment->gameObject());
    for (BuildPoint* point : a->GetBuildPoints())
      for (eng::Transform* t = point->transform(); t; t = t->childCount() ? t->GetChild(t->childCount() - 1) : nullptr)
        objects.push_back(t->gameObject());
    for (eng::GameObject* go : objects) {
      // A destroyed object may still be listed among the children until the frame ends; it is no
      // valid start for a search.
      if (!go->IsAlive()) continue;
      for (bool inactive : {false, true}) {
        EXPECT_EQ(go->GetComponentsInChildren<BuildingMarker>(inactive), test::PlainWalk<BuildingMarker>(*go, inactive)) << go->name();
        EXPECT_EQ(go->GetComponentsInChildren<BuildPoint>(inactive), test::PlainWalk<BuildPoint>(*go, inactive)) << go->name();
        EXPECT_EQ(go->GetComponentsInChildren<HouseCell>(inactive), test::PlainWalk<HouseCell>(*go, inactive)) << go->name();
        const auto markers = test::PlainWalk<BuildingMarker>(*go, inactive);
        // The single search has to return the first marker in walk order, not just one of them,
        // and null if there is none.
        EXPECT_EQ(go->GetComponentInChildren<BuildingMarker>(inactive), markers.empty() ? nullptr : markers.front()) << go->name();
      }
    }
  };
  BuildPoint* point = a->GetBuildPoints()[2];
  BuildPoint* next = a->GetBuildPoints()[3];
  BuildsController::UpdateBuild(Record("b1", "A", point));
  BuildsController::UpdateBuild(Record("b2", "A", next));
  expectAgreement("placed");
  const eng::Template* rent = eng::Resources::Load(CityLayout::RentIndicatorTemplate);
  ASSERT_NE(rent, nullptr);
  eng::GameObject* sign = eng::Instantiate(*rent, point->_emptyBuild->transform());
  // Makes sure the sign really comes before the model in the search order; otherwise the order of
  // two markers under one point would go untested.
  ASSERT_NE(point->gameObject()->GetComponentInChildren<BuildingMarker>(true), point->GetBuildingMarker());
  expectAgreement("a rent marker before the model");
  point->GetBuildedBuild()->SetActive(false);
  expectAgreement("the model deactivated");
  // Moves the model in the hierarchy only: the next point still holds it as its own building.
  // Results remembered for either point's subtree become outdated by this.
  next->GetBuildedBuild()->transform()->SetParent(point->transform());
  expectAgreement("the next point's model moved to this point");
  // Checked immediately afterwards, before the frame has finished the destruction, and once more
  // after the frame below.
  eng::Destroy(sign);
  expectAgreement("the rent marker destroyed");
  point->RemoveBuild();
  expectAgreement("the building removed");
  Frames(1);
  expectAgreement("after the frame");
  // The sign and the point's own building are gone, so the one marker left below this point is
  // that of the model moved here. RemoveBuild must not have taken it along.
  EXPECT_EQ(point->gameObject()->GetComponentInChildren<BuildingMarker>(true), next->GetBuildingMarker());
}

}  // namespace
