/*
 * Exercises audio sources, clips and mixer groups without a sound device, by reading what a
 * headless backend recorded. A source's calls arrive in the recorder's started, changed and
 * stopped lists, while simulated frames move playback forward and let voices end. The recorder has
 * to be installed before a source plays, which SetUp does for each test. The last test removes it
 * to check the backend that takes its place.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "tests/support/engine_fixture.h"

namespace eng::testing {
namespace {

class AudioTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    record = HeadlessAudioBackend::Install();
    AudioClip::ClearRegistry();
    source = GameObject::Create("SharedSound")->AddComponent<AudioSource>();
  }
  // The base tears down while the recorder is still installed; only then are the backend and the
  // clip registry reset for the next test.
  void TearDown() override {
    EngineTest::TearDown();
    AudioBackend::Set(nullptr);
    AudioClip::ClearRegistry();
  }
  HeadlessAudioBackend* record = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioTest, ClipsAreFoundByName) {
  auto clip = AudioClip::Register("QuestDone", 1.5f);
  EXPECT_EQ(AudioClip::Find("QuestDone"), clip);
  // Names are matched by case.
  EXPECT_EQ(AudioClip::Find("questdone"), nullptr);
  EXPECT_FLOAT_EQ(clip->length(), 1.5f);
}

// A one-shot takes pitch and volume when it starts, its volume being the source's times the given
// scale: 0.5 * 0.5 = 0.25. Later changes to the source leave it alone, which is why nothing is
// recorded as changed.
TEST_F(AudioTest, OneShotsKeepTheirOwnPitchAndVolume) {
  auto clip = AudioClip::Register("QuestDone", 1);
  source->SetPitch(0.8f);
  source->SetVolume(0.25f);
  source->PlayOneShot(clip);
  source->SetPitch(1.2f);
  source->SetVolume(0.5f);
  source->PlayOneShot(clip, 0.5f);
  ASSERT_EQ(record->started.size(), 2u);
  EXPECT_FLOAT_EQ(record->started[0].pitch, 0.8f);
  EXPECT_FLOAT_EQ(record->started[0].volume, 0.25f);
  EXPECT_FLOAT_EQ(record->started[1].pitch, 1.2f);
  EXPECT_FLOAT_EQ(record->started[1].volume, 0.25f);
  EXPECT_TRUE(record->started[0].oneShot);
  EXPECT_EQ(record->started[0].source, "SharedSound");
  EXPECT_FALSE(source->isPlaying());  // one-shots are not the main clip
  ASSERT_EQ(source->oneShots().size(), 2u);
  EXPECT_TRUE(record->changed.empty());

  // Each voice ends after its clip length at its own pitch: 1/1.2 s and 1/0.8 s.
  Frames(9, 0.1);
  // 0.9 s is past 1/1.2 = 0.83 s but short of 1/0.8 = 1.25 s, so only the slower voice is left. At
  // 1.3 s it has ended too.
  ASSERT_EQ(source->oneShots().size(), 1u);
  EXPECT_FLOAT_EQ(source->oneShots()[0].pitch, 0.8f);
  Frames(4, 0.1);
  EXPECT_TRUE(source->oneShots().empty());
}

TEST_F(AudioTest, MainClipPlaysLoopsAndStops) {
  auto music = AudioClip::Register("Theme", 2);
  source->Play();  // no clip: nothing
  EXPECT_TRUE(record->started.empty());
  source->SetClip(music);
  source->SetVolume(3);  // clamped
  EXPECT_FLOAT_EQ(source->volume(), 1);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Frames(10, 0.1);
  EXPECT_NEAR(source->time(), 1, 1e-4f);
  source->SetVolume(0.7f);
  ASSERT_EQ(record->changed.size(), 1u);
  EXPECT_FLOAT_EQ(record->changed[0].volume, 0.7f);
  Frames(11, 0.1);
  EXPECT_FALSE(source->isPlaying());  // ended at 2 s

  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(music);
  // 3 s into a looping clip of 2 s is 1 s into its second round. The one-shot of the same clip
  // does not loop and ended at 2 s.
  Frames(30, 0.1);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 1, 1e-3f);
  // Entry 0 is the first Play, which ran to its end; entry 1 is the looping one, and entry 2 the
  // one-shot. Voices that end by themselves are not recorded as stopped.
  int mainId = record->started[1].id;
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(record->stopped, (std::vector<int>{mainId}));  // the one-shot had already ended
}

TEST_F(AudioTest, DisablingTheSourceStopsItsVoices) {
  auto clip = AudioClip::Register("Ambient", 10);
  source->SetClip(clip);
  source->Play();
  source->PlayOneShot(clip);
  source->gameObject()->SetActive(false);
  EXPECT_EQ(record->stopped.size(), 2u);
  EXPECT_FALSE(source->isPlaying());
}

// The gain is 10^(dB / 20), so 10 dB gives about 3.16 and -45 dB about 0.0056. A parameter that is
// not exposed makes both calls return false.
TEST_F(AudioTest, MixerGroupsTakeVolumesInDecibels) {
  AudioMixer mixer;
  struct Case {
    const char* parameter;
    float db;
    bool exposed;
    float gain;
  } cases[] = {{"Music", -45, true, std::pow(10.0f, -45 / 20.0f)}, {"Sound", 10, true, std::pow(10.0f, 0.5f)},
               {"Sound", -80, true, 1e-4f}, {"Voice", -10, false, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(mixer.SetFloat(c.parameter, c.db), c.exposed) << c.parameter;
    float read = 123;
    EXPECT_EQ(mixer.GetFloat(c.parameter, read), c.exposed);
    if (!c.exposed) {
      EXPECT_EQ(read, 123);  // untouched
      continue;
    }
    EXPECT_FLOAT_EQ(read, c.db);
    EXPECT_NEAR(mixer.FindGroup(c.parameter)->gain(), c.gain, 1e-4f);
  }
  // A source routed to a group carries it into its voices.
  source->SetOutputAudioMixerGroup(mixer.FindGroup("Sound"));
  source->PlayOneShot(AudioClip::Register("Click", 0.1f));
  EXPECT_EQ(record->started.back().group->name, "Sound");
  EXPECT_FLOAT_EQ(record->started.back().group->volumeDb, -80);
}

// The backend in place when none was set stands in for a missing device: it keeps nothing, so a long run
// does not grow; an installed recorder keeps every call.
TEST_F(AudioTest, TheBackendInPlaceWhenNoneWasSetKeepsNothing) {
  auto clip = AudioClip::Register("Loop", 2);
  source->SetClip(clip);
  source->Play();
  source->SetVolume(0.5f);
  source->Stop();
  // Read before the recorder is replaced below.
  EXPECT_EQ(record->started.size(), 1u);
  EXPECT_EQ(record->changed.size(), 1u);
  EXPECT_EQ(record->stopped.size(), 1u);

  AudioBackend::Set(nullptr);
  auto* standIn = dynamic_cast<HeadlessAudioBackend*>(&AudioBackend::Current());
  ASSERT_NE(standIn, nullptr);
  source->Play();
  for (int i = 0; i < 100; ++i) source->SetVolume(0.01f * static_cast<float>(i));
  source->Stop();
  EXPECT_TRUE(standIn->started.empty());
  EXPECT_TRUE(standIn->changed.empty());
  EXPECT_TRUE(standIn->stopped.empty());
}

}  // namespace
}  // namespace eng::testing
