#pragma once
// The scene's audio: the mixer with its "Music" and "Sound" groups, the volume store, the shared sound
// player with its clip table, the music playlist and the looping city ambience, each player routed to its
// group. The clips are the wave files of the sound folder (setting "audio.dir", default the repository's
// assets/sounds).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"

class SoundScene {
 public:
  // The clip table's rows, in order: the name callers play, the file (without ".wav") and the volume.
  struct Row {
    const char* name;
    const char* file;
    float volume;
  };
  static const std::vector<Row>& NamedClips();
  static const std::vector<const char*>& MusicFiles();
  static std::string SoundFolder();

  // Builds the object "Sound" with everything above.
  static eng::GameObject* Build();
};
