/*
 * Named sounds go from the static Play through Instance to the table, while the fixed ones go
 * straight to PlayFixed. Both end in PlayOneShot on one shared source, so the pitch and volume set
 * for one sound stay there for the next. The component enabled last is the one Play reaches.
 */
#include "ambience/shared_sound_controller.h"

#include "engine/core/log.h"
#include "engine/math/random.h"

void SharedSoundController::Play(const std::string& clipName) {
  if (Instance) Instance->PlayClip(clipName);
}

void SharedSoundController::PlayClip(const std::string& clipName) {
  // Looked up before the source is checked, so an unknown name is logged even when there is no
  // source.
  const AudioUnit* unit = GetClipByName(clipName);
  if (!unit) {
    eng::Log::Error("Tere is no " + clipName + " audio clip");
    return;
  }
  if (!_audioSource) return;
  // With rndPitch 0.2 the pitch lies between 0.8 and 1.2. PlayFixed does not touch it, so a fixed
  // sound keeps the pitch drawn here last.
  _audioSource->SetPitch(1 + eng::Random::Range(-rndPitch, rndPitch));
  _audioSource->SetVolume(unit->volume);
  _audioSource->PlayOneShot(unit->AudioClip);
}

const SharedSoundController::AudioUnit* SharedSoundController::GetClipByName(const std::string& name) const {
  for (const AudioUnit& unit : _audios)
    if (unit.name == name) return &unit;
  return nullptr;
}

void SharedSoundController::PlayFixed(const eng::AudioClipPtr& clip, float volume) {
  if (!_audioSource) return;
  if (volume >= 0) _audioSource->SetVolume(volume);
  _audioSource->PlayOneShot(clip);
}

void SharedSoundController::PlayStartBuilding() { PlayFixed(_buildingStartSound, 0.15f); }
void SharedSoundController::PlayEndBuilding() { PlayFixed(_buildingEndSound, 0.25f); }
void SharedSoundController::PlayGoToJournal() { PlayFixed(_goToJournalSound, 0.15f); }
void SharedSoundController::PlayGoToInfoCards() { PlayFixed(_goToInfoCardsSound, -1); }
void SharedSoundController::PlayCreateAlliance() { PlayFixed(_createAllianceSound, 0.25f); }
void SharedSoundController::BreakCreateAlliance() { PlayFixed(_breakeAllianceSound, 0.25f); }
void SharedSoundController::Award() { PlayFixed(_awardSound, 0.25f); }
void SharedSoundController::DailyReward() { PlayFixed(_getDailyRewardSound, 0.25f); }

void SharedSoundController::OnEnable() { Instance = this; }

void SharedSoundController::OnDisable() {
  // Another component may have taken over Instance since; switching this one off must not clear
  // that.
  if (Instance == this) Instance = nullptr;
}
