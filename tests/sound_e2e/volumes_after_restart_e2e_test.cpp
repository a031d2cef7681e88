// The player's volumes across a real restart of the client scene against the local game server: what the
// menu set is the mixer's once the new scene has started, and the ambience comes on after the start-up.
#include <gtest/gtest.h>

#include <algorithm>

#include "ambience/volume_controller.h"
#include "core/account/network_controller.h"
#include "engine/audio/audio_backend.h"
#include "engine/prefs/player_prefs.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_start.h"
#include "tests/support/game_server_fixture.h"

namespace {

class VolumesAfterRestartE2E : public test::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    record = eng::HeadlessAudioBackend::Install();
    test::PrepareDevice("sound-device-");
  }
  void TearDown() override {
    GameServerTest::TearDown();
    test::ForgetDevice();
    eng::AudioBackend::Set(nullptr);
  }
  // The start-up scene with the scene's audio, run until the start-up is done.
  void StartClient() {
    test::StartUpScene().Sound().Load();
    ASSERT_TRUE(RunUntil([] { return NetworkController::IsAlreadyInit(); }, std::chrono::seconds(30)));
    Frames(3);
  }
  static float Db(const char* group) {
    float db = 0;
    EXPECT_TRUE(VolumeController::Instance->_audioMixer->GetFloat(group, db)) << group;
    return db;
  }

  eng::TempDataDir _dataDir;
  eng::HeadlessAudioBackend* record = nullptr;
};

TEST_F(VolumesAfterRestartE2E, TheVolumesSetInThePreferencesAreTheMixersAfterARestart) {
  StartClient();
  ASSERT_NE(VolumeController::Instance, nullptr);
  EXPECT_FLOAT_EQ(Db("Music"), -10) << "first start: full volume";
  EXPECT_FLOAT_EQ(Db("Sound"), 10);
  VolumeController::Instance->SetMusicVolume(0);    // the menu's music switch off
  VolumeController::Instance->SetSoundVolume(0.5f);

  // A restart: the preferences file is closed and read again, the scene is built anew and signs in again.
  eng::PlayerPrefs::Shutdown();
  record->started.clear();
  StartClient();
  EXPECT_FLOAT_EQ(Db("Music"), -80);
  EXPECT_FLOAT_EQ(Db("Sound"), -35);
  EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("VolumeMusic", 1), 0);
  EXPECT_TRUE(std::any_of(record->started.begin(), record->started.end(),
                          [](const eng::AudioVoice& v) { return v.source == "Music"; }))
      << "the new scene starts a piece";
}

}  // namespace
