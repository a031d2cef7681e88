// The city ambience over the city view: its loudness follows the height of the rig's camera, and the scene
// tunes it to the rig's zoom steps, so it sounds at each of them.
#include <gtest/gtest.h>

#include "ambience/sound_controller.h"
#include "app/city_scene.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/scene3d/camera.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_builder.h"
#include "world/build_point.h"
#include "world/cam_mover.h"
#include "world/house_cell.h"

namespace {

class CityAmbienceTest : public eng::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Input::Install();
    eng::HeadlessAudioBackend::Install();
    eng::AudioClip::ClearRegistry();
    HouseCell::ClearRegistry();
    test::SceneBuilder().Camera(*CitySceneParts::Client().camera).City().CityView().Sound().Load();
    Frames(1);
  }
  void TearDown() override {
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    EngineTest::TearDown();
    eng::AudioBackend::Set(nullptr);
    eng::AudioClip::ClearRegistry();
  }
  static void Hold(const char* axis, float value) {
    eng::Input::SetAxis(axis, value);
    Frames(1);
    eng::Input::SetAxis(axis, 0);
  }
  eng::TempDataDir _dataDir;
};

TEST_F(CityAmbienceTest, TheAmbienceSoundsAtEveryZoomStepAndLouderNearer) {
  CamMover* rig = CamMover::Instance.get();
  ASSERT_NE(rig, nullptr);
  const auto* ambience = eng::GameObject::Find("Sound")->GetComponent<SoundController>();
  ASSERT_NE(ambience, nullptr);
  const int steps = static_cast<int>(rig->GetZoomSteps().size());
  ASSERT_GE(steps, 3);
  // From the nearest step out to the farthest, one notch of the wheel at a time.
  for (int i = 0; i < rig->_defaultZoomStep; ++i) {
    Hold("Pinch", 20);
    Frames(300);
  }
  float previous = 1;
  for (int step = 0; step < steps; ++step) {
    ASSERT_EQ(rig->GetCurrentZoomStep(), step);
    const float height = eng::Camera::allCameras().front()->transform()->position().y;
    const float volume = ambience->_audioSource->volume();
    EXPECT_GE(volume, 0.1f) << "step " << step << " at height " << height;
    EXPECT_LT(volume, previous) << "step " << step;
    previous = volume;
    Hold("Mouse ScrollWheel", -40);
    Frames(300);
  }
}

}  // namespace
