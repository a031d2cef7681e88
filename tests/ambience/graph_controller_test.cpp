// The graphics settings on a scene's camera and main light, and the emission registry.
#include <gtest/gtest.h>

#include <vector>

#include "ambience/emission_controller.h"
#include "ambience/graph_controller.h"
#include "core/util/player_prefs_extra.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/camera_render_data.h"
#include "engine/scene3d/light.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/quality_settings.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/engine_fixture.h"

namespace {

using eng::LightShadows;

// The tests build a tagged camera and light, let a GraphController apply the stored preferences,
// and read the outcome from data, light and the quality level. Nothing hands those objects to the
// controller, so it depends on the tags. The preferences lie in a temporary directory that belongs
// to the fixture.
class GraphControllerTest : public eng::testing::EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    // Quality level, navigation mesh, pedestrian switch and listeners are static, and resetting
    // the engine's objects does not cover them, so each is put back here.
    eng::QualitySettings::Reset();
    eng::NavMesh::Reset();
    GraphController::Humans = false;
    // A listener added by a test holds a reference to a local vector of that test, so it must not
    // be left to be called later.
    GraphController::OnHumanChanged.RemoveAll();
  }
  // The game camera (with render data unless told otherwise) and the tagged main light.
  void MakeCameraAndLight(bool renderData = true) {
    auto* cam = eng::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    if (renderData) data = cam->AddComponent<eng::CameraRenderData>();
    auto* sun = eng::GameObject::Create("Sun");
    sun->SetTag("MainLight");
    light = sun->AddComponent<eng::Light>();
  }
  GraphController* MakeController() { return eng::GameObject::Create("Graphics")->AddComponent<GraphController>(); }
  // A missing key reads as false as well, so where false is expected the tests also ask HasKey, to
  // tell a stored false from nothing stored.
  static bool Stored(const char* key) { return PlayerPrefsExtra::GetObject<bool>(key, false); }

  eng::TempDataDir _dataDir;
  eng::CameraRenderData* data = nullptr;
  eng::Light* light = nullptr;
};

TEST_F(GraphControllerTest, StoredSettingsAreAppliedAtStartAndWrittenBack) {
  struct Case {
    const char* what;
    bool store;
    int tier;
    bool shadows, post;
  };
  for (Case c : {Case{"first start: the defaults", false, 2, true, true}, Case{"stored low tier, no shadows", true, 0, false, true},
                 Case{"stored middle tier, no post-processing", true, 1, true, false}}) {
    // Each round writes its settings back, so without this the next one would find them and not be
    // a first start.
    eng::PlayerPrefs::DeleteAll();
    if (c.store) {
      eng::PlayerPrefs::SetInt("TierGraphicsSettings", c.tier);
      PlayerPrefsExtra::SetObject<bool>("GraphicsShadow", c.shadows);
      PlayerPrefsExtra::SetObject<bool>("PostProcessingShadow", c.post);
    }
    MakeCameraAndLight();
    // Camera, light and quality level start at the opposite of what is expected, so a controller
    // that does nothing fails. A case with tier 2 starts at level 0, the others at level 2.
    data->renderShadows = !c.shadows;
    data->renderPostProcessing = !c.post;
    light->shadows = c.shadows ? LightShadows::None : LightShadows::Soft;
    eng::QualitySettings::SetQualityLevel(c.tier == 2 ? 0 : 2);
    GraphController* graphics = MakeController();
    // The controller applies the stored values as it starts, so one frame is run before anything
    // is read.
    Frames(1);
    EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), c.tier) << c.what;
    EXPECT_EQ(data->renderShadows, c.shadows) << c.what;
    EXPECT_EQ(light->shadows, c.shadows ? LightShadows::Soft : LightShadows::None) << c.what;
    EXPECT_EQ(data->renderPostProcessing, c.post) << c.what;
    // The fallback of -1 is no tier of any case, so a key that was not written back cannot pass
    // for one.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("TierGraphicsSettings", -1), c.tier) << c.what;
    EXPECT_TRUE(PlayerPrefsExtra::HasKey<bool>("GraphicsShadow") && PlayerPrefsExtra::HasKey<bool>("PostProcessingShadow")) << c.what;
    EXPECT_EQ(Stored("GraphicsShadow"), c.shadows) << c.what;
    EXPECT_EQ(Stored("PostProcessingShadow"), c.post) << c.what;
    // The next round makes another camera and light with the same tags; the old ones have to go so
    // that the controller finds the new pair.
    eng::Destroy(graphics->gameObject());
    eng::Destroy(data->gameObject());
    eng::Destroy(light->gameObject());
  }
}

TEST_F(GraphControllerTest, ATierSetsTheCamerasAntialiasingFromItsPreset) {
  using AA = eng::AntialiasingMode;
  MakeCameraAndLight();
  GraphController* graphics = MakeController();
  // The place in the list is the tier: 0 is Low, 1 is Medium and 2 is High.
  graphics->_graphicsPresets = {{"Low", false, AA::None, false}, {"Medium", true, AA::FastApproximateAntialiasing, true},
                                {"High", true, AA::SubpixelMorphologicalAntiAliasing, true}};
  struct Case {
    int tier;
    AA mode;
  };
  // The order of the cases matters. Tier 5 has no preset and comes right after tier 0, so the None
  // it expects is the mode left by the case before.
  for (Case c : {Case{2, AA::SubpixelMorphologicalAntiAliasing}, Case{1, AA::FastApproximateAntialiasing}, Case{0, AA::None},
                 Case{5, AA::None}}) {
    GraphController::SetGraphicsTier(c.tier);
    EXPECT_EQ(data->antialiasing, c.mode) << c.tier << " (a tier without a preset leaves the mode)";
  }
}

TEST_F(GraphControllerTest, SettersApplyAtOnceOnlyWhileAControllerIsEnabled) {
  MakeCameraAndLight();
  GraphController::SetShadows(false);
  GraphController::SetPostProcessing(false);
  GraphController::SetGraphicsTier(0);
  EXPECT_FALSE(PlayerPrefsExtra::HasKey<bool>("GraphicsShadow")) << "no controller: nothing stored";
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("TierGraphicsSettings"));
  // The level is still the one it had before the calls, so the request for tier 0 was dropped and
  // not kept for a later controller.
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 2);

  MakeController();
  Frames(1);
  // From here no frame is run between a setter and its check, so the change has to happen inside
  // the call.
  GraphController::SetShadows(false);
  EXPECT_EQ(light->shadows, LightShadows::None);
  EXPECT_FALSE(data->renderShadows);
  EXPECT_FALSE(Stored("GraphicsShadow"));
  EXPECT_TRUE(PlayerPrefsExtra::HasKey<bool>("GraphicsShadow"));
  GraphController::SetPostProcessing(false);
  EXPECT_FALSE(data->renderPostProcessing);
  GraphController::SetGraphicsTier(1);
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(GraphController::GetGraphicsTier(), 1);
}

TEST_F(GraphControllerTest, WithoutACameraTheValueIsStoredAndTheLightKept_WithoutRenderDataTheLightStillFollows) {
  auto* sun = eng::GameObject::Create("Sun");
  sun->SetTag("MainLight");
  light = sun->AddComponent<eng::Light>();
  light->shadows = LightShadows::Soft;
  MakeController();
  // The capture is in place before the first frame, because that is when the controller starts and
  // reports the missing camera.
  eng::LogCapture log;
  Frames(1);
  EXPECT_EQ(log.Count("There is no camera"), 2u) << "shadows and post-processing, each";
  // Without a camera the two halves part: the light stays soft, but the preference is written, so
  // the choice is not lost.
  GraphController::SetShadows(false);
  EXPECT_EQ(light->shadows, LightShadows::Soft);
  EXPECT_TRUE(PlayerPrefsExtra::HasKey<bool>("GraphicsShadow"));
  EXPECT_FALSE(Stored("GraphicsShadow"));

  auto* cam = eng::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<eng::Camera>();
  // This camera has no render data, so there is no shadow flag to set on it; its being there is
  // enough for the light to be switched.
  GraphController::SetShadows(false);
  EXPECT_EQ(light->shadows, LightShadows::None);
  GraphController::SetShadows(true);
  EXPECT_EQ(light->shadows, LightShadows::Soft);
}

TEST_F(GraphControllerTest, ThePedestrianSwitchIsStoredAndRaisedEveryTimeWithoutAController) {
  EXPECT_FALSE(GraphController::Humans);
  // The static flag and the getter differ here: the flag is still false, while the getter reads
  // the preferences and falls back to true when nothing is stored.
  EXPECT_TRUE(GraphController::GetHumans()) << "default on";
  std::vector<bool> raised;
  GraphController::OnHumanChanged.Add([&raised](bool on) { raised.push_back(on); });
  GraphController::SetHumans(true);
  // Repeating a value raises the event again, so a listener gets two calls with true and must cope
  // with a call that changes nothing.
  GraphController::SetHumans(true);
  GraphController::SetHumans(false);
  EXPECT_EQ(raised, (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(GraphController::Humans);
  // The last call was with false, and that turns off the building of the navigation mesh as well.
  EXPECT_FALSE(eng::NavMesh::buildEnabled());
  // The flag is changed behind the setter's back, so the stored false and the flag disagree, and
  // the getter has to follow the stored one.
  GraphController::Humans = true;
  EXPECT_FALSE(GraphController::GetHumans()) << "read back from the preferences";
}

TEST_F(GraphControllerTest, APresetSetsTheCameraAndTheLight) {
  MakeCameraAndLight();
  GraphController::GraphicsPreset high{"High", true, eng::AntialiasingMode::SubpixelMorphologicalAntiAliasing, true};
  // A preset finds the camera and the light by itself; no controller exists in this test.
  high.Apply();
  EXPECT_TRUE(data->renderPostProcessing);
  EXPECT_TRUE(data->renderShadows);
  EXPECT_EQ(data->antialiasing, eng::AntialiasingMode::SubpixelMorphologicalAntiAliasing);
  EXPECT_EQ(light->shadows, LightShadows::Soft);
  // A preset made with no values has shadows off, so applying it also shows that a preset takes
  // back what the one before set.
  GraphController::GraphicsPreset().Apply();
  EXPECT_FALSE(data->renderShadows);
  EXPECT_EQ(light->shadows, LightShadows::None);
}

TEST_F(GraphControllerTest, EmissionControllersCollectTheirRenderersInactiveOnesIncludedAndRegisterWhileEnabled) {
  auto* lamp = eng::GameObject::Create("Lamp");
  lamp->AddComponent<eng::MeshRenderer>();
  auto* head = eng::GameObject::Create("Head");
  head->transform()->SetParent(lamp->transform());
  head->AddComponent<eng::MeshRenderer>();
  // The child is switched off before the emission component is added, so it is counted only if the
  // search takes in inactive objects: the lamp and its head make two.
  head->SetActive(false);
  auto* emission = lamp->AddComponent<EmissionController>();
  EXPECT_EQ(emission->GetMeshRenderers().size(), 2u);
  EXPECT_EQ(EmissionController::EmissionControllers, (std::vector<EmissionController*>{emission}));
  emission->SetEnabled(false);
  EXPECT_TRUE(EmissionController::EmissionControllers.empty());
  // Enabling again must enter the component once more and only once, hence the exact size.
  emission->SetEnabled(true);
  EXPECT_EQ(EmissionController::EmissionControllers.size(), 1u);
  // The list holds bare pointers, so a destroyed component has to take itself out, and it does so
  // without waiting for a frame.
  eng::Destroy(lamp);
  EXPECT_TRUE(EmissionController::EmissionControllers.empty());
}

}  // namespace
