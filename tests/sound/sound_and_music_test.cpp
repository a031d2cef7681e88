/*
 * Tests the volume, ambience and music controllers on objects built by hand, with clips that exist
 * only in memory. Volumes are read back from the mixer or the source, and started pieces from the
 * recording backend. Time passes only through Frames, so a component's fields have to be set
 * before the first Frames call, when it starts.
 */
#include <gtest/gtest.h>

#include "ambience/music_controller.h"
#include "ambience/shared_sound_controller.h"
#include "ambience/sound_controller.h"
#include "ambience/volume_controller.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene3d/camera.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/engine_fixture.h"

namespace {

class SoundTest : public eng::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    record = eng::HeadlessAudioBackend::Install();
  }
  // The scene is taken down while the recording backend is still installed, and only then is the
  // backend removed.
  void TearDown() override {
    EngineTest::TearDown();
    eng::AudioBackend::Set(nullptr);
  }
  eng::HeadlessAudioBackend* record = nullptr;
  eng::TempDataDir _dataDir;
};

TEST_F(SoundTest, VolumesMapOntoTheMixerInDecibelsAndAreStored) {
  auto mixer = std::make_shared<eng::AudioMixer>();
  auto* volumes = eng::GameObject::Create("Volumes")->AddComponent<VolumeController>();
  volumes->_audioMixer = mixer;
  struct Case {
    float value, soundDb, musicDb;
  };
  // Sound runs from -80 to 10 dB and music from -80 to -10, both linearly: 0.5 gives -80 + 45 =
  // -35 and -80 + 35 = -45. A value of 2 is limited to the top for the mixer but stored as 2.
  for (Case c : {Case{0, -80, -80}, Case{0.5f, -35, -45}, Case{1, 10, -10}, Case{2, 10, -10}}) {
    volumes->SetSoundVolume(c.value);
    volumes->SetMusicVolume(c.value);
    float sound = 0, music = 0;
    mixer->GetFloat("Sound", sound);
    mixer->GetFloat("Music", music);
    EXPECT_FLOAT_EQ(sound, c.soundDb) << c.value;
    EXPECT_FLOAT_EQ(music, c.musicDb) << c.value;
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("VolumeSound"), c.value);
  }
  EXPECT_EQ(VolumeController::Instance, volumes);
}

TEST_F(SoundTest, StoredVolumesAreTheMixersAtTheNextStart) {
  eng::PlayerPrefs::SetFloat("VolumeSound", 0.5f);
  auto mixer = std::make_shared<eng::AudioMixer>();
  auto* volumes = eng::GameObject::Create("Volumes")->AddComponent<VolumeController>();
  // The mixer is assigned before the first frame because the stored values are applied to it at
  // the start.
  volumes->_audioMixer = mixer;
  Frames(1);
  float sound = 0, music = 0;
  mixer->GetFloat("Sound", sound);
  mixer->GetFloat("Music", music);
  EXPECT_FLOAT_EQ(sound, -35);
  EXPECT_FLOAT_EQ(music, -10) << "absent means full volume";
  EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("VolumeMusic"), 1);
}

TEST_F(SoundTest, AmbienceFollowsTheCameraHeight) {
  auto* ambience = eng::GameObject::Create("Ambience")->AddComponent<SoundController>();
  auto* source = ambience->gameObject()->AddComponent<eng::AudioSource>();
  ambience->_audioSource = source;
  // The volume peaks between the low and the high end: of these heights 30 is loudest, 40 gives
  // half of that, and 10 and 55 are silent.
  for (auto [height, volume] : {std::pair{10.f, 0.f}, {30.f, 0.33f}, {40.f, 0.165f}, {55.f, 0.f}})
    EXPECT_NEAR(ambience->VolumeAtHeight(height), volume, 1e-6) << height;

  Frames(1);
  EXPECT_FALSE(source->enabled()) << "silent until the start-up is done";
  // A value that none of the heights above gives, so an overwrite without a camera would show.
  source->SetVolume(0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(source->volume(), 0.5f) << "no camera keeps the volume";
  auto* camera = eng::GameObject::Create("Camera")->AddComponent<eng::Camera>();
  camera->transform()->SetPosition({0, 40, 0});
  Frames(1);
  EXPECT_NEAR(source->volume(), 0.165f, 1e-6);
}

TEST_F(SoundTest, AShortPieceFadesOutAsSoonAsItHasFadedIn) {
  auto* music = eng::GameObject::Create("Music")->AddComponent<MusicController>();
  auto* source = music->gameObject()->AddComponent<eng::AudioSource>();
  music->_audioSource = source;
  music->_changeTime = 1;
  // The two fades need 2 seconds but the piece lasts 1.5, so the fade-out is due before the
  // fade-in has ended.
  music->_musicClips = {std::make_shared<eng::AudioClip>("Calm", 1.5f)};
  Frames(1, 0.25);
  ASSERT_EQ(record->started.size(), 1u);
  EXPECT_EQ(record->started[0].clip->name(), "Calm");
  int framesAtFull = 0;
  bool fadingOut = false;
  // Counts frames at 0.7 or louder and stops at the first quieter one after them. Frames before
  // the peak are quiet too, so they must not count as fading out. Eight steps of 0.25 limit the
  // search to 2 seconds.
  for (int frame = 0; frame < 8 && !fadingOut; ++frame) {
    Frames(1, 0.25);
    if (source->volume() >= 0.7f) ++framesAtFull;
    else fadingOut = framesAtFull > 0;
  }
  EXPECT_TRUE(fadingOut);
  // The fade-in's last two steps are at full volume, and the wait for the fade-out checks once.
  EXPECT_LE(framesAtFull, 3) << "no plateau between the fades";
  // Another 1.5 seconds cover the rest of the fade-out. The list has one piece, so the second
  // start recorded is the same clip again.
  Frames(6, 0.25);
  EXPECT_GE(record->started.size(), 2u) << "the next piece starts";
}

// The source is set and only the list is empty, so the silence comes from there being no piece to
// choose.
TEST_F(SoundTest, AnEmptyPlaylistPlaysNothing) {
  auto* music = eng::GameObject::Create("Music")->AddComponent<MusicController>();
  music->_audioSource = music->gameObject()->AddComponent<eng::AudioSource>();
  Frames(3);
  EXPECT_TRUE(record->started.empty());
}

}  // namespace
