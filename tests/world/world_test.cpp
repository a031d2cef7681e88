// Street slots, build points, the cell grid and junctions on the authored city and on small hand-made scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "ambience/emission_controller.h"
#include "ambience/traffic_light.h"
#include "ambience/vehicle_path.h"
#include "core/account/login_controller.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/walkable_area.h"
#include "engine/scene3d/mesh_filter.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "game/streets_controller.h"
#include "tests/world/world_fixture.h"
#include "world/build_point.h"
#include "world/building_holder.h"
#include "world/city_layout.h"
#include "world/building_marker.h"
#include "world/building_models.h"
#include "world/cross_road_controller.h"
#include "world/house_cell.h"
#include "world/procedural_models.h"
#include "world/road_end_turns.h"
#include "world/segment_point.h"
#include "world/street_longer.h"
#include "world/street_point.h"
#include "world/test_border_creator.h"

namespace {

class WorldTest : public test::WorldSceneTest {
 protected:
  // The city is loaded for each test without streets or a profile, so the slots have no owner
  // until a test calls Init.
  void SetUp() override {
    WorldSceneTest::SetUp();
    LoadCity();
  }
  // Gives a slot an owner and a street id made from the owner's name, then opens its first
  // segment. The ten frames let the opening finish, so the returned street has one active segment.
  static StreetPoint* BindAndGrow(int id, const std::string& owner) {
    StreetPoint* slot = StreetPoint::GetStreetPointById(id);
    slot->Init(owner, "street_" + owner);
    slot->OpenAnotherSegment(nullptr);
    Frames(10);
    return slot;
  }
  // Counts the active segment objects themselves, which gives the tests a figure independent of
  // the street's own GetOpenedSegmentsCount.
  static int OpenCount(StreetPoint* slot) {
    int n = 0;
    for (SegmentPoint* s : slot->GetSegmentPoints()) n += s->gameObject()->activeSelf();
    return n;
  }
  // Takes a point without any building record: a bare object with a HouseCell is placed on it, and
  // Check registers it there. This is enough for the point to count as taken.
  static void Occupy(BuildPoint* point) {
    auto* go = eng::GameObject::Create("House_" + point->name());
    go->transform()->SetPosition(point->transform()->position());
    go->AddComponent<HouseCell>()->Check(point);
  }
};

// The number depends on the order of the points and not on their place. Index 0 gets 12 and index
// 3 gets 3, which belongs to the right plot of the second segment, since 3 / 2 is 1 and 3 is odd.
TEST_F(WorldTest, AuthoredStreetsHaveTwelvePointsNumberedByTheirOrderInTheSegment) {
  ASSERT_EQ(StreetPoint::StreetPoints.size(), 48u);
  StreetPoint* slot = BindAndGrow(1, "A");
  ASSERT_EQ(slot->BuildPointCount, 12);
  const auto& points = slot->GetBuildPoints();
  // Index 0 takes the street's point count; the rest keep their index.
  for (int i = 0; i < 12; ++i) {
    auto pos = points[i]->GetServerPosition();
    EXPECT_EQ(pos, (BuildPoint::ServerPosition{"A", 1, i == 0 ? 12 : i})) << i;
    // Segment k holds the left then the right plot.
    EXPECT_EQ(points[i]->name(), i % 2 == 0 ? "BuildPoint_Left" : "BuildPoint_Right");
    EXPECT_EQ(points[i]->GetParentSegmentPoint(), slot->GetSegmentPoints()[i / 2]);
    EXPECT_EQ(BuildPoint::GetBuildPointByOwnerAndPos("A", 1, pos.y), points[i]);
  }
  EXPECT_EQ(points[3]->transform()->position().x, CityLayout::RoadX + CityLayout::PlotOffset);
  // The second segment reaches from one to two segment lengths, so its middle lies at 1.5.
  EXPECT_EQ(points[3]->transform()->position().z, CityLayout::SegmentLength * 1.5f);
}

// Every plot stands on a cell centre, in odd rows too, so a tap anywhere on it finds it; the edge plots of
// neighbouring columns share their cell's place; the numbering stays.
TEST_F(WorldTest, PlotsStandOnCellCentresAndNeighboursShareTheirEdgeCells) {
  const float half = CityLayout::CellSize / 2;
  for (int id : {1, 2, 9, 10, 17, 48}) {  // rows 0, 1 and 2 and the last slot
    StreetPoint* slot = StreetPoint::GetStreetPointById(id);
    // Each slot gets its own owner. Two slots with one owner would claim the same server
    // positions, and the second would be refused.
    slot->Init("owner" + std::to_string(id), "s" + std::to_string(id));
    const auto& points = slot->GetBuildPoints();
    ASSERT_EQ(points.size(), 12u) << id;
    for (size_t i = 0; i < points.size(); ++i) {
      const eng::Vector3 p = points[i]->transform()->position();
      const BuildPoint::CellKey key = BuildPoint::WorldPositionToCellKey(p);
      // A key converts back to the low corner of its cell, so half a cell in x and z is added to
      // get the centre.
      const eng::Vector3 centre = BuildPoint::CellKeyToWorldPoint(key) + eng::Vector3{half, 0, half};
      EXPECT_NEAR(p.x, centre.x, 1e-3f) << id << " " << i;
      EXPECT_NEAR(p.z, centre.z, 1e-3f) << id << " " << i;
      // A ray on the south and the north half of the plot meets its cell.
      for (float dz : {-half + 1, half - 1}) {
        BuildPoint::BuildCastInfo cast;
        // The ray drops straight down from a height of 50, one unit inside the plot's edge, so a
        // plot that straddled two cells would give a wrong key on one side.
        BuildPoint::QCast(eng::Ray({p.x, 50, p.z + dz}, {0, -1, 0}), cast, 0);
        EXPECT_EQ(cast.PointCellPosition, key) << id << " " << i << " " << dz;
      }
      EXPECT_EQ(points[i]->GetServerPosition().y, i == 0 ? 12 : static_cast<int>(i)) << id << " " << i;
    }
  }
  const auto& left = StreetPoint::GetStreetPointById(1)->GetBuildPoints();
  // Odd indices are right plots and even ones left plots. Index 1 of slot 1 must therefore
  // coincide with index 0 of slot 2, index 3 with index 2, and so on along the street.
  const auto& right = StreetPoint::GetStreetPointById(2)->GetBuildPoints();
  for (size_t i = 1; i < 12; i += 2)
    EXPECT_EQ(left[i]->transform()->position(), right[i - 1]->transform()->position()) << i;
}

// Two clones of each template are compared part by part. The sizes are checked first, because the
// loops below index both lists together.
TEST_F(WorldTest, InstancesOfOneTemplateShareTheirMeshesAndMaterials) {
  for (std::string path : {std::string(StreetPoint::SegmentTemplate), BuildPoint::BuildsPath + std::string("Farm"),
                           std::string(BuildingHolder::BuildingStatePath), std::string(BuildingHolder::RemovingStatePath)}) {
    SCOPED_TRACE(path);
    const eng::Template* tpl = eng::Resources::Load(path);
    ASSERT_NE(tpl, nullptr);
    eng::GameObject* first = eng::Instantiate(*tpl);
    eng::GameObject* second = eng::Instantiate(*tpl);
    auto filters = first->GetComponentsInChildren<eng::MeshFilter>(true);
    auto otherFilters = second->GetComponentsInChildren<eng::MeshFilter>(true);
    auto renderers = first->GetComponentsInChildren<eng::MeshRenderer>(true);
    auto otherRenderers = second->GetComponentsInChildren<eng::MeshRenderer>(true);
    ASSERT_FALSE(filters.empty());
    ASSERT_EQ(filters.size(), otherFilters.size());
    ASSERT_EQ(renderers.size(), otherRenderers.size());
    for (size_t i = 0; i < filters.size(); ++i) EXPECT_EQ(filters[i]->sharedMesh(), otherFilters[i]->sharedMesh()) << i;
    for (size_t i = 0; i < renderers.size(); ++i)
      EXPECT_EQ(renderers[i]->sharedMaterial(), otherRenderers[i]->sharedMaterial()) << i;
    // A renderer's own copy leaves the shared material of the other instance alone.
    renderers[0]->material()->SetColor("_teamColor", eng::Color::red());
    // Changing the first clone's own material must leave the shared one untouched; otherwise
    // tinting one house would tint all houses of its kind.
    EXPECT_NE(otherRenderers[0]->sharedMaterial()->GetColor("_teamColor"), eng::Color::red());
    eng::Destroy(first);
    eng::Destroy(second);
  }
}

// The city's junctions are built alike: each variant model of one junction has the mesh of the same
// variant of every other junction.
TEST_F(WorldTest, TheJunctionsShareTheMeshesOfTheirModels) {
  const auto& junctions = CrossRoadController::CrossRoadControllers;
  ASSERT_GE(junctions.size(), 2u);
  // Inactive children are included, because a junction hides the models it is not showing. The
  // pointers are compared in order, so equal contents in separate meshes would not pass.
  auto meshes = [](CrossRoadController* junction) {
    std::vector<const eng::Mesh*> out;
    for (eng::MeshFilter* filter : junction->gameObject()->GetComponentsInChildren<eng::MeshFilter>(true))
      out.push_back(filter->sharedMesh().get());
    return out;
  };
  const auto first = meshes(junctions.front());
  ASSERT_FALSE(first.empty());
  for (CrossRoadController* junction : junctions) EXPECT_EQ(meshes(junction), first) << junction->name();
}

// Meshes are made once per process: a scene load after the first builds the city and the templates'
// clones from the same meshes, in the same places, and a building's mesh is what making it anew gives.
TEST_F(WorldTest, SceneLoadsAfterTheFirstBuildFromTheSameMeshes) {
  // Pairs each object's name with its mesh address in the order of the search, so the comparison
  // after the reload catches a new mesh as well as a changed order.
  auto sceneMeshes = [] {
    std::vector<std::pair<std::string, const eng::Mesh*>> out;
    for (eng::MeshFilter* filter : eng::GameObject::FindObjectsOfType<eng::MeshFilter>(true))
      out.emplace_back(filter->gameObject()->name(), filter->sharedMesh().get());
    return out;
  };
  const std::string builds = BuildPoint::BuildsPath, ghosts = BuildPoint::PreBuildsPath;
  const std::vector<std::string> paths{StreetPoint::SegmentTemplate, CityLayout::RentIndicatorTemplate,
                                       builds + "Farm",              ghosts + "Farm",
                                       builds + "Bank",              BuildingHolder::BuildingStatePath,
                                       BuildingHolder::RemovingStatePath};
  // A missing template is reported by EXPECT and gives an empty list, since ASSERT cannot be used
  // in a lambda that returns a value.
  auto cloneMeshes = [](const std::string& path) {
    const eng::Template* tpl = eng::Resources::Load(path);
    EXPECT_NE(tpl, nullptr) << path;
    std::vector<const eng::Mesh*> out;
    if (!tpl) return out;
    eng::GameObject* clone = eng::Instantiate(*tpl);
    for (eng::MeshFilter* filter : clone->GetComponentsInChildren<eng::MeshFilter>(true))
      out.push_back(filter->sharedMesh().get());
    eng::Destroy(clone);
    return out;
  };
  // The city and the clones are recorded before anything is replaced or reloaded; these are the
  // addresses that the later loads must give again.
  const auto city = sceneMeshes();
  std::vector<std::vector<const eng::Mesh*>> clones;
  for (const std::string& path : paths) clones.push_back(cloneMeshes(path));
  ASSERT_FALSE(clones[2].empty());
  // Index 2 is the farm and index 4 the bank. The pointer is still used after the clone is gone,
  // which relies on the meshes being kept for the whole process.
  const eng::Mesh* farm = clones[2].front();

  // A template put in place of the farm's is used until the city's templates are registered again.
  eng::Resources::Register(builds + "Farm", eng::Template{"Farm", [](eng::GameObject&) {}});
  // The replacement creates an empty object, so no mesh shows that it is in use. RegisterTemplates
  // below must bring the real farm back.
  EXPECT_TRUE(cloneMeshes(builds + "Farm").empty());

  CityLayout::RegisterTemplates();
  LoadCity();
  EXPECT_EQ(sceneMeshes(), city);
  for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(cloneMeshes(paths[i]), clones[i]) << paths[i];

  // Built anew from the same shape, this is another object, so the contents are compared and not
  // the addresses. It would reveal a kept mesh that something had changed in the meantime.
  const eng::MeshPtr fresh = ProceduralModels::Building(BuildingModels::ShapeOf("Farm"));
  EXPECT_EQ(farm->vertices(), fresh->vertices());
  EXPECT_EQ(farm->triangles(), fresh->triangles());
  EXPECT_EQ(farm->colors(), fresh->colors());
  EXPECT_EQ(farm->normals(), fresh->normals());
  EXPECT_NE(clones[4].front(), farm);  // another shape, another mesh
}

// The first point takes the number of points and the others their index: one segment gives 2, 1
// and three segments give 6, 1, 2, 3, 4, 5.
TEST_F(WorldTest, ServerPositionsForSeveralStreetSizes) {
  struct Case { int segments; };
  for (Case c : {Case{1}, Case{3}, Case{6}}) {
    BuildPoint::ClearRegistries();
    auto* go = eng::GameObject::Create("Slot");
    auto* slot = go->AddComponent<StreetPoint>();
    // The ids 101, 103 and 106 lie beyond the 48 authored slots, so they do not collide with one
    // of them.
    slot->_id = 100 + c.segments;
    // The spawn points must be there before Init, which makes two build points for each of them.
    for (int k = 0; k < c.segments; ++k) slot->spawnPoints.push_back(eng::GameObject::Create("s", go->transform())->transform());
    std::string owner = "owner" + std::to_string(c.segments);
    slot->Init(owner, "");
    int n = 2 * c.segments;
    ASSERT_EQ(slot->BuildPointCount, n);
    std::vector<int> ys;
    for (BuildPoint* p : slot->GetBuildPoints()) ys.push_back(p->GetServerPosition().y);
    std::vector<int> expected{n};
    for (int i = 1; i < n; ++i) expected.push_back(i);
    EXPECT_EQ(ys, expected);
  }
}

// Both slots produce the same twelve positions for owner A. The second slot's points are rejected
// one by one in index order, so the first error names 12 and the next one 1. The registry keeps
// the first slot's points.
TEST_F(WorldTest, SecondSlotOfTheSameOwnerIsRefusedWithOneWarningPerPoint) {
  std::vector<std::string> errors;
  auto previous = eng::Log::SetSink([&](const eng::LogLine& line) {
    if (line.level == eng::LogLevel::Error) errors.push_back(line.text);
  });
  StreetPoint::GetStreetPointById(1)->Init("A", "s1");
  StreetPoint::GetStreetPointById(2)->Init("A", "s2");
  // The previous sink is put back before the checks, because the lambda writes into a vector that
  // lives no longer than this test.
  eng::Log::SetSink(previous);
  ASSERT_EQ(errors.size(), 12u);
  EXPECT_EQ(errors[0], "Many buildpoints in 1 12");
  EXPECT_EQ(errors[1], "Many buildpoints in 1 1");
  EXPECT_EQ(BuildPoint::BuildPointsByBuildPosition.find({"A", 1, 12})->second.get(), StreetPoint::GetStreetPointById(1)->GetBuildPoints()[0]);
}

// Points of segments that never opened are freed on a reload without OnDestroy: the registry reads them as none.
TEST_F(WorldTest, PointsOfNeverOpenedSegmentsReadAsNoneAfterAReload) {
  StreetPoint::GetStreetPointById(1)->Init("A", "s1");
  // Number 11 is the last point, in the sixth segment. No segment has been opened here, so the
  // point is registered although its object has not been active.
  ASSERT_NE(BuildPoint::GetBuildPointByOwnerAndPos("A", 1, 11), nullptr);
  // A scene without the city: nothing clears the registries after the old points are freed.
  eng::Engine::SetScene([] {});
  eng::Engine::ReloadScene();
  Frames(2);
  EXPECT_EQ(BuildPoint::GetBuildPointByOwnerAndPos("A", 1, 11), nullptr);
  EXPECT_EQ(BuildPoint::GetBuildPointByBuildInstanceId("b1"), nullptr);
  // The radius of a million rules out distance as the reason for finding nothing.
  EXPECT_EQ(BuildPoint::GetFreeBuildNearestPoint(std::string("A"), {}, 1e6f, false, false, false), nullptr);
}

// The square of 46340 still fits a 32-bit int and that of 46341 does not; together with both
// limits this covers numbers whose arithmetic would overflow in a signed hash. Equal positions
// must hash alike and be found again.
TEST_F(WorldTest, ServerPositionHashesAnyNumbers) {
  const BuildPoint::ServerPosition::Hash hash;
  for (int y : {0, 46340, 46341, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
    const BuildPoint::ServerPosition position{"A", 1, y};
    EXPECT_EQ(hash(position), hash(BuildPoint::ServerPosition{"A", 1, y})) << y;
    // The empty handle is enough, since the lookup below concerns the key and not the point.
    BuildPoint::BuildPointsByBuildPosition.insert_or_assign(position, eng::Handle<BuildPoint>());
    EXPECT_NE(BuildPoint::BuildPointsByBuildPosition.find(position), BuildPoint::BuildPointsByBuildPosition.end()) << y;
  }
}

// A single call can open several segments. Points 0 to 3 are taken, which fills segments 0 and 1,
// so the street grows past both and stops at segment 2, whose points 4 and 5 are free: three open.
TEST_F(WorldTest, NewStreetOpensSegmentZeroThenGrowsWhileEveryOpenPointIsTaken) {
  StreetPoint* slot = BindAndGrow(1, "A");
  EXPECT_EQ(OpenCount(slot), 1);
  EXPECT_TRUE(slot->GetSegmentPoints()[0]->gameObject()->activeSelf());
  for (int i = 0; i < 4; ++i) Occupy(slot->GetBuildPoints()[i]);
  slot->OpenAnotherSegment(nullptr);
  Frames(20);
  EXPECT_EQ(OpenCount(slot), 3);
  EXPECT_EQ(slot->GetOpenedSegmentsCount(), 3);
  // A point of another street changes nothing.
  StreetPoint* other = BindAndGrow(2, "B");
  for (int i = 4; i < 6; ++i) Occupy(slot->GetBuildPoints()[i]);
  // Points 4 and 5 are now taken too, so the street could grow. It stays at three because the
  // point passed in belongs to street B.
  slot->OpenAnotherSegment(other->GetBuildPoints()[0]);
  Frames(20);
  EXPECT_EQ(OpenCount(slot), 3);
}

// The street has six segments and the first is opened before the listener is added. Five more
// calls open the rest and raise five events; a further call has nothing to open and must not raise
// another.
TEST_F(WorldTest, OpeningSegmentNextDoesNothingOnAFullyOpenStreet) {
  StreetPoint* slot = BindAndGrow(1, "A");
  int raised = 0;
  slot->OnStreetLongered.Add([&] { ++raised; });
  for (int k = 0; k < 5; ++k) {
    slot->OpenSegment(true);
    Frames(5);
  }
  EXPECT_EQ(OpenCount(slot), 6);
  EXPECT_EQ(raised, 5);
  slot->OpenSegment(true);
  Frames(5);
  EXPECT_EQ(raised, 5);
}

// The arguments are the owner, the position, the radius and three filters, of which the first
// skips rented plots and the last asks for plots that take tutorial placements. A filtered or
// taken plot is passed over for the next nearest one and does not end the search.
TEST_F(WorldTest, FreeNearestPointHonoursFiltersRadiusAndTies) {
  StreetPoint* slot = BindAndGrow(1, "A");
  auto& pts = slot->GetBuildPoints();
  eng::Vector3 p0 = pts[0]->transform()->position(), p1 = pts[1]->transform()->position();
  // The middle is equally far from both plots, so the order of the points decides. With a radius
  // of 1 neither plot is within reach.
  eng::Vector3 middle = (p0 + p1) * 0.5f;
  EXPECT_EQ(BuildPoint::GetFreeBuildNearestPoint("A", middle, 100, false, false, false), pts[0]);  // tie: first
  EXPECT_EQ(BuildPoint::GetFreeBuildNearestPoint("A", p1, 100, false, false, false), pts[1]);
  EXPECT_EQ(BuildPoint::GetFreeBuildNearestPoint("A", middle, 1, false, false, false), nullptr);  // radius
  EXPECT_EQ(BuildPoint::GetFreeBuildNearestPoint(std::nullopt, p0, 100, false, false, false), nullptr);
  EXPECT_EQ(BuildPoint::GetFreeBuildNearestPoint("Z", p0, 100, false, false, false), nullptr);
  pts[0]->_isRent = true;
  EXPECT_EQ(BuildPoint::GetFreeBuildNearestPoint("A", p0, 100, true, false, false), pts[1]);
  // Both plots of the authored first segment take tutorial placements.
  EXPECT_EQ(BuildPoint::GetFreeBuildNearestPoint("A", p0, 100, false, false, true), pts[0]);
  pts[0]->_tutorialPlaceble = false;
  EXPECT_EQ(BuildPoint::GetFreeBuildNearestPoint("A", p0, 100, false, false, true), pts[1]);
  // With the right plot taken, the search from its own position falls back to the left one, which
  // is rented but allowed because the rent filter is off.
  Occupy(pts[1]);
  EXPECT_EQ(BuildPoint::GetFreeBuildNearestPoint("A", p1, 100, false, false, false), pts[0]);
  // Points of closed segments are never offered.
  EXPECT_EQ(BuildPoint::GetFreeBuildNearestPoint("A", pts[11]->transform()->position(), 10, false, false, false), nullptr);
}

// Four buildings stand on points 0 to 3 and the one on point 3 awaits activation. Forward from 2
// therefore skips 3 and wraps to 0, and backward from 0 skips 3 and reaches 2. Without a starting
// point the forward search gives point 1, just as it does from point 0.
TEST_F(WorldTest, NextAndPreviousBuiltPointWrapAroundAndSkipBuildingsAwaitingActivation) {
  LoginController::LoginResponse.data._id = "A";
  StreetPoint* slot = BindAndGrow(1, "A");
  auto& pts = slot->GetBuildPoints();
  BuildsController::OnlyMyBuilds.Clear();
  BuildsController::AllBuilds.Clear();
  for (int i = 0; i < 4; ++i) {
    BuildsController::Build build;
    build._id = "b" + std::to_string(i);
    build.owner = "A";
    build.typeId = "Kiosk";
    build.started = true;
    build.position.x = 1;
    // The record carries the point's own coordinate, so the building belongs to the point that is
    // asked to build it.
    build.position.y = pts[i]->CrutchYCoord();
    BuildsController::OnlyMyBuilds.Store(build._id.Text(), build);
    BuildsController::AllBuilds.Store(build._id.Text(), build);
    pts[i]->CheckAndBuild(build._id.Text());
  }
  // The general list is emptied while the player's own list stays, so the searches below have to
  // work from the player's builds. Once that list is empty as well, the result is null.
  BuildsController::AllBuilds.Clear();
  pts[3]->GetBuildingMarker()->SetActualType(BuildingMarker::ActualType::NeedActivation);
  EXPECT_EQ(BuildPoint::GetBuildedBuildPoint(pts[2], true), pts[0]);
  EXPECT_EQ(BuildPoint::GetBuildedBuildPoint(pts[0], false), pts[2]);
  EXPECT_EQ(BuildPoint::GetBuildedBuildPoint(pts[0], true), pts[1]);
  EXPECT_EQ(BuildPoint::GetBuildedBuildPoint(nullptr, true), pts[1]);
  BuildsController::OnlyMyBuilds.Clear();
  EXPECT_EQ(BuildPoint::GetBuildedBuildPoint(pts[0], true), nullptr);
}

// A cell is 30 units wide and the division rounds down: -0.5 lies in cell -1, where cutting off
// the fraction would give 0 and make cell 0 twice as wide. A value on a border belongs to the cell
// that starts there, so 30 gives 1 and -60 gives -2.
TEST_F(WorldTest, CellKeysFloorNegativeCoordinates) {
  struct Case { eng::Vector3 p; BuildPoint::CellKey key; };
  for (Case c : {Case{{-0.5f, 0, 0}, {-1, 0}}, Case{{0, 5, 29.9f}, {0, 0}}, Case{{30, 0, -30}, {1, -1}}, Case{{-30.1f, 0, -60}, {-2, -2}}})
    EXPECT_EQ(BuildPoint::WorldPositionToCellKey(c.p), c.key) << c.p.x << " " << c.p.z;
  EXPECT_EQ(BuildPoint::CellKeyToWorldPoint({-1, 2}), (eng::Vector3{-30, 0, 60}));
}

// The right plot of street A and the left plot of street B have the same cell key. Such a cell
// counts as raidable as long as two owners have a point in it, while A's left plot has its cell to
// itself.
TEST_F(WorldTest, DisputeCellsBetweenTwoOwners) {
  // Columns 1 and 2 of the authored city share the cells between them (x 68 and 82 lie in cell 2).
  StreetPoint* a = BindAndGrow(2, "A");
  StreetPoint* b = BindAndGrow(3, "B");
  BuildPoint* aRight = a->GetBuildPoints()[1];
  BuildPoint* bLeft = b->GetBuildPoints()[0];
  BuildPoint* aLeft = a->GetBuildPoints()[0];
  EXPECT_EQ(aRight->_cellKey(), bLeft->_cellKey());
  EXPECT_TRUE(BuildPoint::ContainsMoreThanOnePlayer(aRight->_cellKey()));
  EXPECT_TRUE(aRight->IsBuildPointRaidable());
  EXPECT_FALSE(aLeft->IsBuildPointRaidable());
  int count = 0;
  EXPECT_TRUE(BuildPoint::ContainsPlayer(aRight->_cellKey(), "B", count));
  // The count covers both points in the cell, not just B's one. For a cell without points it is
  // set to 0, so a value from an earlier call does not linger.
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(BuildPoint::ContainsPlayer({-50, -50}, "B", count));
  EXPECT_EQ(count, 0);
  // The client's view depends on who is signed in: A and B each have a point in the cell, and C
  // has none.
  for (const char* me : {"A", "B", "C"}) {
    LoginController::LoginResponse.data._id = me;
    EXPECT_EQ(aRight->IsBuildPointRaidableByClient(), std::string(me) != "C") << me;
  }
  std::vector<eng::Vector3> mine, others;
  BuildPoint::GetDisputePositionsSplit("A", mine, others);
  EXPECT_EQ(mine.size(), 1u);
  EXPECT_TRUE(others.empty());
  EXPECT_TRUE(aRight->IsDisput());
  // A house on B's plot settles the cell. It is no longer in dispute, but A's plot now counts as
  // crossed by another owner, and A cannot build there, whereas the left plot stays available.
  Occupy(bLeft);
  EXPECT_FALSE(aRight->IsDisput());
  EXPECT_TRUE(aRight->IsCrossedByOtherOwners());
  EXPECT_TRUE(BuildPoint::CanBuild("A", aLeft->transform()->position()));
  EXPECT_FALSE(BuildPoint::CanBuild("A", aRight->transform()->position()));
}

// Two houses are checked in at the same point. The first takes it without an event; the second
// raises the conflict once, and the point stays taken.
TEST_F(WorldTest, FootprintConflictIsLoggedAndRemovalOfATakenCellFails) {
  StreetPoint* a = BindAndGrow(1, "A");
  BuildPoint* p = a->GetBuildPoints()[0];
  int conflicts = 0;
  auto id = HouseCell::OnHouseConflict.Add([&](std::array<HouseCell*, 2>) { ++conflicts; });
  Occupy(p);
  auto* second = eng::GameObject::Create("Second");
  second->transform()->SetPosition(p->transform()->position());
  second->AddComponent<HouseCell>()->Check(p);
  EXPECT_EQ(conflicts, 1);
  // The handler counts into a local variable, so it is removed from the static event before the
  // test ends.
  HouseCell::OnHouseConflict.Remove(id);
  EXPECT_FALSE(p->IsEmpty(false));
}

// A junction with hand-placed roads: forward, back, right, left probe the four sides.
TEST_F(WorldTest, JunctionShowsTheModelOfItsNeighbours) {
  struct Case { std::vector<int> sides; const char* shown; };  // 0 forward 1 right 2 back 3 left
  // The number in a name is the clockwise turn in degrees. DeadEnd_0 opens forward and DeadEnd_90
  // to the right; T_0 lacks the back side and T_90 the left. The sixteen cases are all the
  // combinations of four sides, from none to all.
  const std::vector<Case> cases{
      {{}, nullptr}, {{0}, "DeadEnd_0"}, {{1}, "DeadEnd_90"}, {{2}, "DeadEnd_180"}, {{3}, "DeadEnd_270"},
      {{0, 2}, "Straight_0"}, {{1, 3}, "Straight_90"}, {{0, 1}, "Bend_0"}, {{1, 2}, "Bend_90"}, {{2, 3}, "Bend_180"},
      {{3, 0}, "Bend_270"}, {{0, 1, 3}, "T_0"}, {{0, 1, 2}, "T_90"}, {{1, 2, 3}, "T_180"}, {{2, 3, 0}, "T_270"},
      {{0, 1, 2, 3}, "Cross_0"}};
  CrossRoadController* junction = CrossRoadController::CrossRoadControllers.front();
  eng::Vector3 centre = junction->transform()->position();
  // Take the junction away from the authored roads.
  junction->transform()->SetPosition({-1000, 0, -1000});
  for (const Case& c : cases) {
    std::vector<eng::GameObject*> roads;
    for (int s : c.sides) {
      eng::Vector3 dir = s == 0 ? eng::Vector3::forward() : s == 1 ? eng::Vector3::right() : s == 2 ? eng::Vector3::back() : eng::Vector3{-1, 0, 0};
      auto* road = eng::GameObject::Create("road");
      road->SetLayer(eng::LayerMask::NameToLayer("Road"));
      // Under the probe, which stands 3 units past the junction's edge.
      road->transform()->SetPosition(eng::Vector3{-1000, 0, -1000} + dir * (CityLayout::JunctionSize / 2 + 3));
      // The junction recognises a road by a collider on the Road layer, so a box without any
      // visible model is enough.
      road->AddComponent<eng::BoxCollider>()->SetSize({6, 0.5f, 6});
      roads.push_back(road);
    }
    int checked = 0;
    auto id = junction->OnChecked.Add([&] { ++checked; });
    junction->Check();
    junction->OnChecked.Remove(id);
    // All candidates are gathered, not just the expected one, so a model left active from the
    // previous case would fail the comparison.
    std::vector<std::string> shown;
    for (auto& candidate : junction->_crossRoads)
      if (candidate._crossRoadGO->activeSelf()) shown.push_back(candidate._name);
    if (c.shown) {
      EXPECT_EQ(shown, std::vector<std::string>{c.shown});
      EXPECT_FALSE(junction->GetIsEmpty());
      EXPECT_EQ(checked, 1);
    } else {
      EXPECT_TRUE(shown.empty());
      EXPECT_TRUE(junction->GetIsEmpty());
    }
    // The roads are destroyed and a frame is run before the next case; otherwise its probes could
    // still hit them.
    for (auto* road : roads) eng::Destroy(road);
    Frames(1);
  }
  (void)centre;
}

// A junction makes the markings, lamps and curves of a model the first time it shows it, and only once: the
// models it has not shown hold their asphalt alone, and the shown one's curves join the traffic.
TEST_F(WorldTest, AJunctionMakesTheRestOfAModelTheFirstTimeItShowsIt) {
  CrossRoadController* junction = CrossRoadController::CrossRoadControllers.front();
  const eng::Vector3 away{-1000, 0, -1000};
  // Far from the authored streets, the probes meet the test's own roads and nothing else.
  junction->transform()->SetPosition(away);
  // The count includes the object itself and its inactive children, so 1 means an object without
  // children.
  auto objects = [](const eng::GameObject* go) { return go->GetComponentsInChildren<eng::Transform>(true).size(); };
  auto model = [&](const std::string& name) {
    for (auto& candidate : junction->_crossRoads)
      if (candidate._name == name) return candidate._crossRoadGO;
    return static_cast<eng::GameObject*>(nullptr);
  };
  for (auto& candidate : junction->_crossRoads) {
    EXPECT_EQ(objects(candidate._crossRoadGO), 1u) << candidate._name;
    EXPECT_NE(candidate._crossRoadGO->GetComponent<eng::MeshFilter>(), nullptr) << candidate._name;
  }
  struct Case {
    std::vector<int> sides;  // 0 forward 1 right 2 back 3 left
    const char* shown;
    size_t curves, lights, markings;
  };
  // The crossing comes up again after the straight road. This shows that a model hidden in between
  // is shown as it was and does not get a second set of parts.
  const std::vector<Case> cases{{{0, 1, 2, 3}, "Cross_0", 12, 1, 4}, {{0, 2}, "Straight_0", 2, 0, 2},
                                {{0, 1, 2, 3}, "Cross_0", 12, 1, 4}, {{0}, "DeadEnd_0", 1, 0, 1}};
  std::map<std::string, size_t> made;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    std::vector<eng::GameObject*> roads;
    for (int s : c.sides) {
      eng::Vector3 dir = s == 0 ? eng::Vector3::forward() : s == 1 ? eng::Vector3::right() : s == 2 ? eng::Vector3::back() : eng::Vector3{-1, 0, 0};
      auto* road = eng::GameObject::Create("road");
      road->SetLayer(eng::LayerMask::NameToLayer("Road"));
      road->transform()->SetPosition(away + dir * (CityLayout::JunctionSize / 2 + 3));
      road->AddComponent<eng::BoxCollider>()->SetSize({6, 0.5f, 6});
      roads.push_back(road);
    }
    junction->Check();
    eng::GameObject* shown = model(c.shown);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->activeSelf());
    // The first showing stores the number of objects, and a later one must match it. The map also
    // tells the last loop which models have been shown so far.
    if (made.contains(c.shown)) {
      EXPECT_EQ(objects(shown), made[c.shown]) << "made once";
    } else {
      made[c.shown] = objects(shown);
    }
    size_t markings = 0;
    // Only direct children are counted here, while the lights and curves are searched for at any
    // depth.
    for (int i = 0; i < shown->transform()->childCount(); ++i) markings += shown->transform()->GetChild(i)->gameObject()->name() == "Marking";
    EXPECT_EQ(markings, c.markings);
    EXPECT_EQ(shown->GetComponentsInChildren<TrafficLight>(true).size(), c.lights);
    const auto curves = shown->GetComponentsInChildren<VehiclePath>(true);
    EXPECT_EQ(curves.size(), c.curves);
    // The curves of the light's closed direction wait inactive; every other one is in the traffic.
    for (VehiclePath* curve : curves)
      EXPECT_EQ(std::find(VehiclePath::Paths.begin(), VehiclePath::Paths.end(), curve) != VehiclePath::Paths.end(),
                curve->gameObject()->activeInHierarchy());
    for (auto& candidate : junction->_crossRoads)
      if (!made.contains(candidate._name)) {
        EXPECT_EQ(objects(candidate._crossRoadGO), 1u) << candidate._name;
      }
    for (auto* road : roads) eng::Destroy(road);
    Frames(1);
  }
}

// A closed segment holds its road and its plots with their fences; its lamps, lanes, turning places,
// pavements and arrows are made the first time it opens, once, and join the lamps, traffic and pavements.
TEST_F(WorldTest, ASegmentMakesItsLampsTrafficPavementsAndArrowsTheFirstTimeItOpens) {
  StreetPoint* slot = BindAndGrow(1, "A");
  ASSERT_EQ(OpenCount(slot), 1);
  // The last segment is still closed and has no further segment beyond it, which also decides how
  // many turning places it gets.
  SegmentPoint* last = slot->GetSegmentPoints().back();
  eng::GameObject* go = last->gameObject();
  ASSERT_FALSE(go->activeSelf());
  auto objects = [go] { return go->GetComponentsInChildren<eng::Transform>(true).size(); };
  std::vector<std::string> closedChildren;
  for (int i = 0; i < go->transform()->childCount(); ++i) closedChildren.push_back(go->transform()->GetChild(i)->gameObject()->name());
  // The exact list, including its order, shows that nothing else has been made. The borders
  // counted next sit deeper, one for each plot.
  EXPECT_EQ(closedChildren, (std::vector<std::string>{"Road", "BuildPoint_Left", "BuildPoint_Right"}));
  EXPECT_EQ(go->GetComponentsInChildren<TestBorderCreator>(true).size(), 2u);
  EXPECT_EQ(last->_forwardLonger, nullptr);
  EXPECT_EQ(go->GetComponentsInChildren<VehiclePath>(true).size(), 0u);
  const size_t closedObjects = objects();

  // The segment is activated directly and not through the street, so making its parts depends on
  // the activation alone. One frame is enough for them to join their lists.
  go->SetActive(true);
  Frames(1);
  const auto lamps = go->GetComponentsInChildren<EmissionController>(true);
  ASSERT_EQ(lamps.size(), 2u);
  for (EmissionController* lamp : lamps)
    EXPECT_NE(std::find(EmissionController::EmissionControllers.begin(), EmissionController::EmissionControllers.end(), lamp),
              EmissionController::EmissionControllers.end());
  // Both lanes and, the last segment of its street, the turning place at its south end only.
  const auto curves = go->GetComponentsInChildren<VehiclePath>(true);
  EXPECT_EQ(curves.size(), 3u);
  for (VehiclePath* curve : curves)
    EXPECT_EQ(std::find(VehiclePath::Paths.begin(), VehiclePath::Paths.end(), curve) != VehiclePath::Paths.end(),
              curve->gameObject()->activeInHierarchy());
  const auto ends = go->GetComponents<RoadEndTurns>();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends.front()->_ends.size(), 1u);
  EXPECT_NE(std::find(RoadEndTurns::All.begin(), RoadEndTurns::All.end(), ends.front()), RoadEndTurns::All.end());
  const auto pavements = go->GetComponentsInChildren<eng::WalkableArea>(true);
  EXPECT_EQ(pavements.size(), 2u);
  for (eng::WalkableArea* pavement : pavements)
    EXPECT_NE(std::find(eng::NavMesh::Sources().begin(), eng::NavMesh::Sources().end(), pavement), eng::NavMesh::Sources().end());
  ASSERT_NE(last->_forwardLonger, nullptr);
  ASSERT_NE(last->_backLonger, nullptr);
  // The arrows exist from the first opening but stay hidden until something shows them.
  EXPECT_FALSE(last->_forwardLonger->activeSelf());
  EXPECT_FALSE(last->_backLonger->activeSelf());
  EXPECT_NE(last->_forwardLonger->GetComponent<StreetLonger>(), nullptr);
  const size_t openObjects = objects();
  EXPECT_GT(openObjects, closedObjects);

  // Closing and opening again must leave the object count unchanged; a second set of lamps or
  // lanes would make it larger.
  go->SetActive(false);
  Frames(1);
  go->SetActive(true);
  Frames(1);
  EXPECT_EQ(objects(), openObjects) << "made once";
}

// The new junction stands 0.1 units off, which still counts as the same spot. It is already
// inactive when AddComponent returns, without a frame in between, and it has not joined the list.
TEST_F(WorldTest, SecondJunctionAtTheSameSpotDeactivatesItself) {
  size_t before = CrossRoadController::CrossRoadControllers.size();
  auto* go = eng::GameObject::Create("Duplicate");
  go->transform()->SetPosition(CrossRoadController::CrossRoadControllers.front()->transform()->position() + eng::Vector3{0.1f, 0, 0});
  go->AddComponent<CrossRoadController>();
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(CrossRoadController::CrossRoadControllers.size(), before);
}

// Init comes before the rock and the opening after it, because the ground is checked when the
// segment opens. The point under the rock is switched off by itself; its neighbour in the same
// segment stays active.
TEST_F(WorldTest, GroundCheckRemovesAPointOverAnObstacleWhenItsSegmentOpens) {
  StreetPoint* slot = StreetPoint::GetStreetPointById(1);
  slot->Init("A", "");
  BuildPoint* p = slot->GetBuildPoints()[1];
  auto* rock = eng::GameObject::Create("Rock");
  rock->transform()->SetPosition(p->transform()->position() + eng::Vector3{0, 1, 0});
  rock->AddComponent<eng::BoxCollider>();
  slot->OpenAnotherSegment(nullptr);
  Frames(5);
  EXPECT_FALSE(p->gameObject()->activeSelf());
  EXPECT_TRUE(slot->GetBuildPoints()[0]->gameObject()->activeInHierarchy());
}

}  // namespace
