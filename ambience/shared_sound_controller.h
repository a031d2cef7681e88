#pragma once
// The shared player of short interface and world sounds: named clips from a table, and a few fixed clips
// with their own volumes. Instance is set while the component is enabled.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

class SharedSoundController : public eng::Component {
 public:
  struct AudioUnit {
    std::string name;
    eng::AudioClipPtr AudioClip;
    float volume = 0.25f;
  };

  static inline SharedSoundController* Instance = nullptr;

  // Plays the named clip through the enabled instance; nothing without one.
  static void Play(const std::string& clipName);
  void PlayClip(const std::string& clipName);
  // The first row of the table with exactly this name, or null.
  const AudioUnit* GetClipByName(const std::string& name) const;

  void PlayStartBuilding();
  void PlayEndBuilding();
  void PlayGoToJournal();
  void PlayGoToInfoCards();
  void PlayCreateAlliance();
  void BreakCreateAlliance();
  void Award();
  void DailyReward();

  void OnEnable() override;
  void OnDisable() override;

  // Set by the scene.
  float rndPitch = 0.2f;
  std::vector<AudioUnit> _audios;
  eng::AudioSource* _audioSource = nullptr;
  eng::AudioClipPtr _buildingStartSound;
  eng::AudioClipPtr _buildingEndSound;
  eng::AudioClipPtr _goToInfoCardsSound;
  eng::AudioClipPtr _goToJournalSound;
  eng::AudioClipPtr _createAllianceSound;
  eng::AudioClipPtr _breakeAllianceSound;
  eng::AudioClipPtr _awardSound;
  eng::AudioClipPtr _getDailyRewardSound;

 private:
  // A negative volume keeps the player's current volume.
  void PlayFixed(const eng::AudioClipPtr& clip, float volume);
};
