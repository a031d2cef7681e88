/*
 * Assembles the audio objects in code. Build makes one root, adds the controllers to it and fills
 * in their fields, while Player makes the sources and Clip loads the files. The tables of clips
 * and music are kept apart from the assembly, so a new named sound or piece of music needs only a
 * new entry and its file.
 */
#include "ambience/sound_scene.h"

#include <memory>

#include "ambience/music_controller.h"
#include "ambience/shared_sound_controller.h"
#include "ambience/sound_controller.h"
#include "ambience/volume_controller.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/settings.h"

namespace {
// The bare name goes to the loader beside the path, so "Award" is read from the sound folder as
// "Award.wav".
eng::AudioClipPtr Clip(const std::string& file) {
  return eng::AudioClip::Load(file, SoundScene::SoundFolder() + "/" + file + ".wav");
}

// Each source gets a child object of its own, so the volume, pitch or clip one controller sets
// does not disturb the others.
eng::AudioSource* Player(eng::GameObject& parent, const char* name, const eng::AudioMixer& mixer, const char* group) {
  eng::GameObject* go = eng::GameObject::Create(name);
  go->transform()->SetParent(parent.transform());
  auto* source = go->AddComponent<eng::AudioSource>();
  source->SetOutputAudioMixerGroup(mixer.FindGroup(group));
  return source;
}
}  // namespace

// Build copies these rows into the shared player's table in order. Its lookup takes the first
// match, so a name repeated further down would not be heard.
const std::vector<SoundScene::Row>& SoundScene::NamedClips() {
  static const std::vector<Row> rows = {
      {"VictimSearch", "VictimSearch", 0.25f},   {"RotationProcess", "RotationProcess", 0.25f},
      {"RacketSuccess", "RacketSuccess", 0.3f},  {"RacketFailed", "RacketFailed", 0.3f},
      {"OpenBankAccount", "OpenBankAccount", 0.25f}, {"QuestDone", "QuestDone", 0.3f},
      {"LevelPlayer", "LevelPlayer", 0.3f},      {"LevelBuild", "LevelBuild", 0.25f},
      {"MoneyCollect", "MoneyCollect", 0.25f},   {"AllianceBreak", "AllianceBreak", 0.25f},
      {"Raid", "Raid", 0.3f},                    {"YouCatchBuild", "YouCatchBuild", 0.3f},
      {"YouLoseBuild", "YouLoseBuild", 0.3f},
  };
  return rows;
}

// The playlist draws from these at random, so their order carries no meaning.
const std::vector<const char*>& SoundScene::MusicFiles() {
  static const std::vector<const char*> files = {"MusicEvening", "MusicHarbour", "MusicRooftops"};
  return files;
}

// Asked anew for every clip, so each load follows the setting as it stands then.
std::string SoundScene::SoundFolder() { return eng::Settings::Get("audio.dir", TARVOSA_SOUND_DIR); }

eng::GameObject* SoundScene::Build() {
  eng::GameObject* root = eng::GameObject::Create("Sound");
  auto mixer = std::make_shared<eng::AudioMixer>();

  auto* shared = root->AddComponent<SharedSoundController>();
  shared->_audioSource = Player(*root, "SharedSound", *mixer, "Sound");
  // The name played and the file are separate columns, so a file can be renamed without touching
  // the callers.
  for (const Row& row : NamedClips()) shared->_audios.push_back({row.name, Clip(row.file), row.volume});
  shared->_buildingStartSound = Clip("BuildingStart");
  shared->_buildingEndSound = Clip("BuildingEnd");
  shared->_goToInfoCardsSound = Clip("GoToInfoCards");
  shared->_goToJournalSound = Clip("GoToJournal");
  shared->_createAllianceSound = Clip("CreateAlliance");
  shared->_breakeAllianceSound = Clip("BreakAlliance");
  shared->_awardSound = Clip("Award");
  shared->_getDailyRewardSound = Clip("DailyReward");

  auto* music = root->AddComponent<MusicController>();
  // The playlist starts only if the source and at least one clip are there when
  // MusicController::Start runs, so both are filled in here.
  music->_audioSource = Player(*root, "Music", *mixer, "Music");
  for (const char* file : MusicFiles()) music->_musicClips.push_back(Clip(file));

  auto* ambience = root->AddComponent<SoundController>();
  ambience->_audioSource = Player(*root, "CityAmbience", *mixer, "Sound");
  ambience->_audioSource->SetClip(Clip("CityAmbience"));
  // SoundController calls Play just once; looping is what keeps the ambience going.
  ambience->_audioSource->SetLoop(true);

  // Moved last: the local pointer is empty afterwards, so the Player calls that use the mixer must
  // stand above.
  root->AddComponent<VolumeController>()->_audioMixer = std::move(mixer);
  return root;
}
