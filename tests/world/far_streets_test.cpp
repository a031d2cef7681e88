// The city's buildings join their street's far batch by their own far models.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/scene3d/far_batch.h"
#include "engine/scene3d/mesh_filter.h"
#include "engine/scene3d/mesh_renderer.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/world/world_fixture.h"
#include "world/build_point.h"
#include "world/city_in_making.h"
#include "world/far_streets.h"
#include "world/far_model.h"
#include "world/street_point.h"
#include "world/team_color_controller.h"
#include "world/team_color_getter.h"
#include "world/team_color_setter.h"

namespace {

// A building model is placed on a plot of an open street, and giving its `TeamColorSetter` an
// owner ties it to that street. `FarStreets` then merges the building's `FarModel` mesh into a
// `FarBatch` within a few frames. The tests compare the merged mesh with its sources and count
// batches and rebuilds. The fixture needs a fixed order: the player's id is set before the city
// loads, and the palette is replaced after it, because the controller holding it comes with the
// scene.
class FarStreetsTest : public test::WorldSceneTest {
 protected:
  void SetUp() override {
    WorldSceneTest::SetUp();
    TeamColorGetter::Clear();
    LoginController::LoginResponse.data._id = "A";
    LoadCity();
    ASSERT_NE(TeamColorController::Instance, nullptr);
    TeamColorController::Instance->TeamColorPaletteObj._teamColors = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.4f, 0.9f, 1}};
  }
  void TearDown() override {
    TeamColorGetter::Clear();
    WorldSceneTest::TearDown();
  }
  static std::vector<eng::FarBatch*> Batches() {
    std::vector<eng::FarBatch*> all;
    // The cast is unchecked and relies on this list holding nothing but `FarBatch` components.
    for (eng::Component* c : eng::FarBatch::Enabled().All()) all.push_back(static_cast<eng::FarBatch*>(c));
    return all;
  }
  // Street slot 3 of the player "A" with its first segment open, in the team colours.
  static StreetPoint* OpenStreet() {
    // The colours are initialised after the segment has opened, and the frames let the street
    // settle before a test adds buildings.
    StreetPoint* slot = StreetPoint::GetStreetPointById(3);
    slot->Init("A", "sA");
    slot->OpenAnotherSegment(nullptr);
    TeamColorController::Instance->Initialize();
    Frames(10);
    return slot;
  }
  // The city's one far-streets object.
  static FarStreets* TheFarStreets() {
    const std::vector<FarStreets*> found = eng::GameObject::FindObjectsOfType<FarStreets>();
    // An `ASSERT` cannot be used in a function that returns a value, so a wrong count is recorded
    // and null returned. Callers must check the pointer.
    EXPECT_EQ(found.size(), 1u);
    return found.size() == 1 ? found.front() : nullptr;
  }
  static const eng::Template* Farm() { return eng::Resources::Load(std::string(BuildPoint::BuildsPath) + "Farm"); }

  eng::TempDataDir _dataDir;
};

// Follows one building through three states: no owner and no batch, owner set and a batch of one,
// destroyed and no batch left, not even an empty one.
TEST_F(FarStreetsTest, ABuildingOfAKnownStreetJoinsItsBatchInItsColourUntilItIsRemoved) {
  StreetPoint* slot = OpenStreet();
  const eng::Template* model = Farm();
  ASSERT_TRUE(model);
  // Instantiated straight onto the plot without a building record, so its owner stays unset until
  // `SetOwnerId`.
  eng::GameObject* root = eng::Instantiate(*model, slot->GetBuildPoints().front()->transform());
  auto* setter = root->GetComponent<TeamColorSetter>();
  ASSERT_TRUE(setter && setter->_meshRenderers.size() == 1);
  eng::MeshRenderer* ready = setter->_meshRenderers.front();
  ASSERT_TRUE(ready->gameObject()->GetComponent<FarModel>());
  Frames(2);
  EXPECT_TRUE(Batches().empty()) << "no street known yet";

  setter->SetOwnerId("A");
  Frames(3);
  ASSERT_EQ(setter->GetStreetId(), 3);
  std::vector<eng::FarBatch*> batches = Batches();
  ASSERT_EQ(batches.size(), 1u);
  const eng::FarBatch& batch = *batches.front();
  ASSERT_EQ(batch.members().size(), 1u);
  EXPECT_EQ(batch.members().front().renderer.get(), ready);
  const eng::Mesh& far = *ready->gameObject()->GetComponent<FarModel>()->mesh;
  // With a single member, the batch must have exactly the far mesh's triangles.
  EXPECT_EQ(batch.mesh()->triangles().size(), far.triangles().size());
  EXPECT_EQ(batch.mesh()->uv2(), far.uv2()) << "the team mask is kept";
  // Under a quarter of the full model: if that had 1200 entries, the far one must stay below 300.
  // This keeps the check above from passing with the detailed mesh.
  EXPECT_LT(far.triangles().size(), ready->filter()->sharedMesh()->triangles().size() / 4);
  // The fixture's palette has no white, so white would mean that no street colour was applied.
  EXPECT_NE(ready->sharedMaterial()->GetColor("_teamColor"), eng::Color::white()) << "wears its street's colour";

  eng::Destroy(root);
  Frames(2);
  EXPECT_TRUE(Batches().empty());
}

TEST_F(FarStreetsTest, MergedVerticesAndNormalsAreTheBuildingsOwnInTheStreetsSpaceBitForBit) {
  StreetPoint* slot = OpenStreet();
  FarStreets* farStreets = TheFarStreets();
  ASSERT_TRUE(farStreets);
  // The merged mesh is stored in this object's space. Turning, shifting and unevenly scaling it
  // makes that space differ from the world's, so a skipped conversion would show. It is done
  // before the building gets its owner, and so before the merge.
  eng::Transform& here = *farStreets->transform();
  here.SetLocalRotation(eng::Quaternion::Euler(3, 41, -7));
  here.SetLocalPosition({1.25f, -0.5f, 7.75f});
  here.SetLocalScale({1.1f, 0.9f, 1.3f});
  const eng::Template* model = Farm();
  ASSERT_TRUE(model);
  eng::GameObject* root = eng::Instantiate(*model, slot->GetBuildPoints().front()->transform());
  root->transform()->SetLocalRotation(eng::Quaternion::Euler(0, 73, 0));
  root->transform()->SetLocalScale({0.8f, 1.2f, 0.8f});
  auto* setter = root->GetComponent<TeamColorSetter>();
  ASSERT_TRUE(setter && setter->_meshRenderers.size() == 1);
  const eng::MeshRenderer* renderer = setter->_meshRenderers.front();
  setter->SetOwnerId("A");
  Frames(3);
  const std::vector<eng::FarBatch*> batches = Batches();
  ASSERT_EQ(batches.size(), 1u);
  const eng::Mesh& merged = *batches.front()->mesh();
  const eng::Mesh& far = *renderer->gameObject()->GetComponent<FarModel>()->mesh;
  const eng::Transform& there = *renderer->transform();
  // Equal sizes keep the loops below within bounds, and with one building in the batch the indices
  // of both meshes correspond.
  ASSERT_EQ(merged.vertices().size(), far.vertices().size());
  ASSERT_EQ(merged.normals().size(), far.normals().size());
  // Compared without tolerance: each point must go to world space and then into the street's
  // space, in these two steps. Combining both transforms beforehand could round differently in the
  // last bit.
  for (size_t i = 0; i < far.vertices().size(); ++i)
    ASSERT_EQ(merged.vertices()[i], here.InverseTransformPoint(there.TransformPoint(far.vertices()[i]))) << i;
  for (size_t i = 0; i < far.normals().size(); ++i)
    ASSERT_EQ(merged.normals()[i], here.InverseTransformDirection(there.TransformDirection(far.normals()[i]))) << i;
}

// While a `CityInMaking` object lives, merging is held back; when it goes out of scope, the
// waiting buildings are merged together.
TEST_F(FarStreetsTest, ACityInTheMakingMergesItsStreetOnceWhenItIsLetGo) {
  StreetPoint* slot = OpenStreet();
  const FarStreets* farStreets = TheFarStreets();
  ASSERT_TRUE(farStreets);
  const FarStreets& streets = *farStreets;
  // Opening the street may already have caused rebuilds, so the counts below are relative to this
  // one.
  const int before = streets.rebuilds();
  const eng::Template* model = Farm();
  ASSERT_TRUE(model);
  ASSERT_GE(slot->GetBuildPoints().size(), 2u);
  {
    CityInMaking making;
    for (size_t i = 0; i < 2; ++i) {
      eng::GameObject* root = eng::Instantiate(*model, slot->GetBuildPoints()[i]->transform());
      root->GetComponent<TeamColorSetter>()->SetOwnerId("A");
      // Three frames were enough for a batch in the tests above, so its absence here comes from
      // the hold and not from too short a wait.
      Frames(3);
    }
    EXPECT_TRUE(Batches().empty());
    EXPECT_EQ(streets.rebuilds(), before);
  }
  Frames(1);
  const std::vector<eng::FarBatch*> batches = Batches();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches.front()->members().size(), 2u);
  EXPECT_EQ(streets.rebuilds(), before + 1) << "once for both buildings";
  // Further frames would reveal a second, late rebuild for the other building.
  Frames(2);
  EXPECT_EQ(streets.rebuilds(), before + 1);
}

}  // namespace
