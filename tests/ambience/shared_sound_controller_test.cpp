// The shared sound player against the headless audio recorder.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ambience/shared_sound_controller.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"

namespace {

// Each test gets a fresh recorder and an empty clip registry, then a controller whose fields are
// filled by hand. Registering the clips after ClearRegistry matters, as clearing later would drop
// them again.
class SharedSoundTest : public eng::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    record = eng::HeadlessAudioBackend::Install();
    eng::AudioClip::ClearRegistry();
    auto* go = eng::GameObject::Create("Ambience");
    source = go->AddComponent<eng::AudioSource>();
    sound = go->AddComponent<SharedSoundController>();
    sound->_audioSource = source;
    sound->_audios.push_back({"QuestDone", eng::AudioClip::Register("QuestDone", 1), 0.4f});
    sound->_audios.push_back({"Raid", eng::AudioClip::Register("Raid", 1), 0.25f});
    sound->_buildingStartSound = eng::AudioClip::Register("BuildingStart", 1);
    sound->_buildingEndSound = eng::AudioClip::Register("BuildingEnd", 1);
    sound->_goToJournalSound = eng::AudioClip::Register("GoToJournal", 1);
    sound->_goToInfoCardsSound = eng::AudioClip::Register("GoToInfoCards", 1);
    sound->_createAllianceSound = eng::AudioClip::Register("CreateAlliance", 1);
  }
  // The base tears down first, while the recorder is still the installed backend. Dropping the
  // backend and the clips afterwards keeps them from reaching the next test.
  void TearDown() override {
    EngineTest::TearDown();
    eng::AudioBackend::Set(nullptr);
    eng::AudioClip::ClearRegistry();
  }
  eng::HeadlessAudioBackend* record = nullptr;
  eng::AudioSource* source = nullptr;
  SharedSoundController* sound = nullptr;
};

// Odd plays are QuestDone at 0.4 and even ones Raid at 0.25, so a volume carried over from the
// play before would show at once. A pitch drawn just once would leave a single entry in the set,
// where more than 100 are required.
TEST_F(SharedSoundTest, NamedClipsPlayAtTheirOwnVolumeWithAPitchWithinAFifthOfOne) {
  std::set<float> pitches;
  for (int i = 0; i < 200; ++i) SharedSoundController::Play(i % 2 ? "QuestDone" : "Raid");
  ASSERT_EQ(record->started.size(), 200u);
  for (size_t i = 0; i < record->started.size(); ++i) {
    const eng::AudioVoice& voice = record->started[i];
    EXPECT_EQ(voice.clip->name(), i % 2 ? "QuestDone" : "Raid");
    EXPECT_FLOAT_EQ(voice.volume, i % 2 ? 0.4f : 0.25f);
    EXPECT_GE(voice.pitch, 0.8f);
    EXPECT_LE(voice.pitch, 1.2f);
    EXPECT_TRUE(voice.oneShot);
    pitches.insert(voice.pitch);
  }
  EXPECT_GT(pitches.size(), 100u) << "the offset is drawn for every play";
}

// An unknown name is an error only while a controller is active. With its object switched off, the
// static Play returns silently for known and unknown names alike.
TEST_F(SharedSoundTest, AMissingClipIsLoggedAndWithoutAControllerNothingPlays) {
  eng::LogCapture log;
  SharedSoundController::Play("YouLoseBuild");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Tere is no YouLoseBuild audio clip"));
  EXPECT_TRUE(record->started.empty());

  sound->gameObject()->SetActive(false);
  // Drops the error logged above, so the final check sees only what the two plays without a
  // controller log.
  log.Clear();
  SharedSoundController::Play("QuestDone");
  SharedSoundController::Play("YouLoseBuild");
  EXPECT_TRUE(record->started.empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SharedSoundTest, TheFixedSoundsHaveTheirOwnVolumes) {
  struct Case {
    const char* clip;
    std::function<void()> play;
    float volume;
  };
  // 0.6 differs from every fixed volume in the table, so a sound wrongly taking the source's
  // volume would be noticed.
  source->SetVolume(0.6f);
  const std::vector<Case> cases{
      {"GoToInfoCards", [this] { sound->PlayGoToInfoCards(); }, 0.6f},  // the source's current volume
      {"BuildingStart", [this] { sound->PlayStartBuilding(); }, 0.15f},
      {"BuildingEnd", [this] { sound->PlayEndBuilding(); }, 0.25f},
      {"GoToJournal", [this] { sound->PlayGoToJournal(); }, 0.15f},
      {"CreateAlliance", [this] { sound->PlayCreateAlliance(); }, 0.25f},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that entry 0 is the voice this case started.
    record->started.clear();
    c.play();
    ASSERT_EQ(record->started.size(), 1u) << c.clip;
    EXPECT_EQ(record->started[0].clip->name(), c.clip);
    EXPECT_FLOAT_EQ(record->started[0].volume, c.volume) << c.clip;
  }
}

}  // namespace
