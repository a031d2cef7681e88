// The scene's audio as built from the shipped sound files, and the wave header reader behind the clips.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ambience/music_controller.h"
#include "ambience/shared_sound_controller.h"
#include "ambience/sound_controller.h"
#include "ambience/sound_scene.h"
#include "ambience/volume_controller.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/wav_info.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/engine_fixture.h"

namespace {

// Replaces the audio device by a recording backend, so the tests read what was started, from which
// source and at which volume. Backend and clip registry are process-wide and are reset around each
// test.
class ShippedSoundsTest : public eng::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    record = eng::HeadlessAudioBackend::Install();
    eng::AudioClip::ClearRegistry();
  }
  // The engine goes down first, while the backend is still installed. Clearing the registry
  // afterwards keeps clips such as Raid from being found by name in the next test.
  void TearDown() override {
    EngineTest::TearDown();
    eng::AudioBackend::Set(nullptr);
    eng::AudioClip::ClearRegistry();
  }
  eng::HeadlessAudioBackend* record = nullptr;
  eng::TempDataDir _dataDir;
};

// Builds the real scene and checks its wiring: names resolve to clips with a length, and each
// source feeds the mixer group whose volume the player sets.
TEST_F(ShippedSoundsTest, EveryNameCallersPlayHasAShippedClipRoutedToTheSoundGroup) {
  eng::LogCapture log;
  eng::GameObject* root = SoundScene::Build();
  auto* shared = root->GetComponent<SharedSoundController>();
  ASSERT_EQ(SharedSoundController::Instance, shared);
  for (const char* name : {"VictimSearch", "RotationProcess", "RacketSuccess", "RacketFailed", "OpenBankAccount", "QuestDone",
                           "LevelPlayer", "LevelBuild", "MoneyCollect", "AllianceBreak", "Raid", "YouCatchBuild", "YouLoseBuild"}) {
    const SharedSoundController::AudioUnit* unit = shared->GetClipByName(name);
    ASSERT_NE(unit, nullptr) << name;
    // A file that cannot be read gives a clip of length 0, so a lower bound above zero proves the
    // file was found and its header parsed.
    EXPECT_GT(unit->AudioClip->length(), 0.1f) << name << " is read from its file";
    EXPECT_LT(unit->AudioClip->length(), 2.0f) << name << " is a short effect";
  }
  // These clips are fields of the controller and not looked up by name, so the loop above does not
  // cover them.
  for (const eng::AudioClipPtr& clip : {shared->_buildingStartSound, shared->_buildingEndSound, shared->_goToInfoCardsSound,
                                        shared->_goToJournalSound, shared->_createAllianceSound, shared->_breakeAllianceSound,
                                        shared->_awardSound, shared->_getDailyRewardSound})
    EXPECT_GT(clip->length(), 0.1f) << clip->name();
  auto* music = root->GetComponent<MusicController>();
  ASSERT_EQ(music->_musicClips.size(), 3u);
  // With a fade of 1 at either end, a piece of 1.5 would have no stretch at full volume; the
  // shipped pieces have to be longer than both fades together.
  for (const eng::AudioClipPtr& piece : music->_musicClips)
    EXPECT_GT(piece->length(), 2 * music->_changeTime) << piece->name() << " outlasts its two fades";
  EXPECT_EQ(shared->_audioSource->outputAudioMixerGroup()->name, "Sound");
  EXPECT_EQ(music->_audioSource->outputAudioMixerGroup()->name, "Music");
  auto* ambience = root->GetComponent<SoundController>();
  EXPECT_EQ(ambience->_audioSource->outputAudioMixerGroup()->name, "Sound");
  EXPECT_TRUE(ambience->_audioSource->loop());
  // Compares the group objects themselves: a second mixer with a group of the same name would take
  // the volume changes without affecting this source.
  EXPECT_EQ(root->GetComponent<VolumeController>()->_audioMixer->FindGroup("Sound"), shared->_audioSource->outputAudioMixerGroup());
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "")) << "every file reads";

  // The music starts from the frame updates and not from Build, and it has to be the first sound
  // recorded.
  Frames(2);
  ASSERT_FALSE(record->started.empty()) << "the playlist starts with the scene";
  EXPECT_EQ(record->started[0].source, "Music");
}

TEST_F(ShippedSoundsTest, TheClipLookupPlaysTheFirstRowOfANameAndLogsAMissingOne) {
  eng::GameObject* go = eng::GameObject::Create("Shared");
  auto* shared = go->AddComponent<SharedSoundController>();
  shared->_audioSource = go->AddComponent<eng::AudioSource>();
  auto first = eng::AudioClip::Register("first", 1), second = eng::AudioClip::Register("second", 1);
  // Raid appears twice with different clips and volumes. The lookup takes the first row, so it
  // plays "first" at 0.3 and not "second" at 0.9.
  shared->_audios = {{"Raid", first, 0.3f}, {"Raid", second, 0.9f}, {"QuestDone", second, 0.25f}};
  struct Case {
    const char* name;
    const char* clip;  // none: nothing plays and the line is logged
    float volume;
  };
  // The lower-case raid is a miss, so names are matched by case. YouLoseBuild is a name the
  // shipped scene has but this small table lacks.
  for (Case c : {Case{"Raid", "first", 0.3f}, Case{"QuestDone", "second", 0.25f}, Case{"raid", nullptr, 0}, Case{"", nullptr, 0},
                 Case{"YouLoseBuild", nullptr, 0}}) {
    record->started.clear();
    // A fresh capture for each row, so an earlier miss cannot satisfy the check for a later one.
    eng::LogCapture log;
    SharedSoundController::Play(c.name);
    if (!c.clip) {
      EXPECT_TRUE(record->started.empty()) << c.name;
      EXPECT_TRUE(log.Contains(eng::LogLevel::Error, std::string("Tere is no ") + c.name + " audio clip")) << c.name;
      continue;
    }
    ASSERT_EQ(record->started.size(), 1u) << c.name;
    EXPECT_EQ(record->started[0].clip->name(), c.clip) << c.name;
    EXPECT_FLOAT_EQ(record->started[0].volume, c.volume) << c.name;
  }
}

TEST_F(ShippedSoundsTest, TheFixedClipsSetTheirVolumesAndInfoCardsKeepsThePreviousOne) {
  SoundScene::Build();
  SharedSoundController& s = *SharedSoundController::Instance;
  struct Case {
    const char* what;
    std::function<void()> play;
    const char* clip;
    float volume;
  };
  // The order matters because the rows share one source and PlayGoToInfoCards leaves its volume
  // alone: it plays at 0.25 after the end of building and at 0.15 after the journal. Moving a row
  // changes what the next info cards row has to expect.
  const std::vector<Case> cases{
      {"start building", [&] { s.PlayStartBuilding(); }, "BuildingStart", 0.15f},
      {"end building", [&] { s.PlayEndBuilding(); }, "BuildingEnd", 0.25f},
      {"info cards after end building", [&] { s.PlayGoToInfoCards(); }, "GoToInfoCards", 0.25f},
      {"journal", [&] { s.PlayGoToJournal(); }, "GoToJournal", 0.15f},
      {"info cards after journal", [&] { s.PlayGoToInfoCards(); }, "GoToInfoCards", 0.15f},
      {"create alliance", [&] { s.PlayCreateAlliance(); }, "CreateAlliance", 0.25f},
      {"break alliance", [&] { s.BreakCreateAlliance(); }, "BreakAlliance", 0.25f},
      {"award", [&] { s.Award(); }, "Award", 0.25f},
      {"daily reward", [&] { s.DailyReward(); }, "DailyReward", 0.25f},
  };
  for (const Case& c : cases) {
    record->started.clear();
    c.play();
    ASSERT_EQ(record->started.size(), 1u) << c.what;
    EXPECT_EQ(record->started[0].clip->name(), c.clip) << c.what;
    EXPECT_FLOAT_EQ(record->started[0].volume, c.volume) << c.what;
  }
}

// A wave file of the given header fields and data bytes, with an optional chunk before "fmt ".
std::string WriteWave(const std::filesystem::path& dir, const std::string& name, uint32_t byteRate, uint32_t dataBytes,
                      bool extraChunk, bool riff = true) {
  // RIFX marks the big-endian variant. Only the tag differs here, which is enough for the reader
  // to refuse the file.
  std::string bytes = riff ? "RIFF" : "RIFX";
  // Appends the lowest byte first, as RIFF requires: 8000 is 0x1F40 and becomes 40 1F 00 00.
  auto u32 = [&bytes](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  // In the plain layout 36 is 4 for "WAVE", 24 for the format chunk and 8 for the data header.
  u32(36 + dataBytes);
  bytes += "WAVE";
  if (extraChunk) {
    bytes += "LIST";
    // The size leaves out the padding byte, so a reader that skips just 3 bytes would land one
    // byte before "fmt ".
    u32(3);
    bytes += std::string("abc\0", 4);  // odd size, padded
  }
  bytes += "fmt ";
  u32(16);
  // PCM format and one channel, both 16-bit. The explicit length is needed because the text holds
  // zero bytes, at which a plain conversion would stop.
  bytes += std::string("\x01\x00\x01\x00", 4);
  u32(byteRate);  // sample rate (mono 8-bit: the byte rate)
  u32(byteRate);
  bytes += std::string("\x01\x00\x08\x00", 4);
  bytes += "data";
  u32(dataBytes);
  // 0x80 is the middle value of unsigned 8-bit samples, hence silence.
  bytes += std::string(dataBytes, '\x80');
  const std::string path = (dir / name).string();
  // The temporary stream closes at the end of this statement, so the file is complete when the
  // caller reads it.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// The length is data bytes divided by byte rate: 4000 / 8000 gives 0.5 and 2000 / 1000 gives 2. A
// byte rate of 0 has to give no value, since there is nothing to divide by.
TEST_F(ShippedSoundsTest, TheWaveLengthComesFromTheHeaderAndAnUnreadableFileGivesASilentClip) {
  const std::filesystem::path dir = _dataDir.path;
  EXPECT_FLOAT_EQ(eng::WavLength(WriteWave(dir, "half.wav", 8000, 4000, false)).value(), 0.5f);
  EXPECT_FLOAT_EQ(eng::WavLength(WriteWave(dir, "listed.wav", 1000, 2000, true)).value(), 2.0f) << "other chunks are skipped";
  EXPECT_FALSE(eng::WavLength(WriteWave(dir, "rifx.wav", 8000, 100, false, false))) << "not RIFF";
  EXPECT_FALSE(eng::WavLength(WriteWave(dir, "norate.wav", 0, 100, false))) << "no byte rate";
  EXPECT_FALSE(eng::WavLength((dir / "absent.wav").string()));

  eng::LogCapture log;
  // A failed load still returns a clip and registers it under its name, so callers get a silent
  // clip and not a null pointer.
  eng::AudioClipPtr clip = eng::AudioClip::Load("Raid", (dir / "absent.wav").string());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "absent.wav of clip Raid cannot be read"));
  EXPECT_FLOAT_EQ(clip->length(), 0);
  EXPECT_TRUE(clip->path().empty()) << "a device plays nothing for it";
  EXPECT_EQ(eng::AudioClip::Find("Raid"), clip);
}

// The header is found wherever its chunks lie, far into the file too; a file cut short gives no length.
TEST_F(ShippedSoundsTest, TheWaveLengthIsFoundPastLongChunksAndACutFileGivesNone) {
  auto u32 = [](uint32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
  };
  // The padding byte follows an odd body but is not counted in the size field: a body of 4999
  // bytes takes 8 + 4999 + 1 = 5008 in the file.
  auto chunk = [&u32](const std::string& tag, const std::string& body) {
    return tag + u32(static_cast<uint32_t>(body.size())) + body + (body.size() % 2 ? std::string(1, '\0') : "");
  };
  const std::string fmt = chunk("fmt ", std::string("\x01\x00\x01\x00", 4) + u32(1000) + u32(1000) +
                                            std::string("\x01\x00\x08\x00", 4));
  const std::string data = "data" + u32(3000) + std::string(3000, '\x80');
  const std::string longList = chunk("LIST", std::string(4999, 'x'));  // odd: padded
  struct Case {
    const char* what;
    std::string body;  // after "RIFF", its size and "WAVE"
    size_t cut;        // bytes of the file kept; 0: all
    std::optional<float> length;
  };
  // Cuts count from the start of the file, whose RIFF header takes 12 bytes. The first cut keeps 6
  // bytes of the format body, and the byte rate begins only at offset 8. The second is 12 + 24 + 6
  // = 42, which keeps the "data" tag and two of its four size bytes. The overrunning chunk claims
  // 100000 bytes where far fewer follow.
  const std::vector<Case> cases{
      {"a long chunk before the format", longList + fmt + data, 0, 3.0f},
      {"a long chunk between format and data", fmt + chunk("LIST", std::string(700, 'y')) + data, 0, 3.0f},
      {"cut inside the format past a long chunk", longList + fmt + data, 12 + longList.size() + 8 + 6, std::nullopt},
      {"cut inside the data header", fmt + data, 12 + fmt.size() + 6, std::nullopt},
      {"a chunk running past the end", fmt + "LIST" + u32(100000) + "short" + data, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    std::string bytes = "RIFF" + u32(static_cast<uint32_t>(4 + c.body.size())) + "WAVE" + c.body;
    if (c.cut) bytes.resize(c.cut);
    const std::string path = (_dataDir.path / "long.wav").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    // Comparing the optional itself tells a missing length from a length of 0. The match is exact,
    // which works because 3000 / 1000 has no rounding.
    EXPECT_EQ(eng::WavLength(path), c.length) << c.what;
  }
}

}  // namespace
