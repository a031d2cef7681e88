#pragma once
// The start-up sequence: one frame task of NetworkController that takes the client from an empty scene to a
// signed-in player. Each stage waits, frame by frame, for the previous one; a failed server call leaves
// the sequence waiting in its stage ("Something went wrong.").
#include "engine/core/task.h"

class NetworkController;

class StartUpSequence {
 public:
  static eng::Task Run(NetworkController* host);
  // Forgets the full-region starts of earlier starts (tests).
  static void ResetForTests() { _fullRegionStarts = 0; }

 private:
  struct RunState;
  static eng::Task Consent(RunState& state);
  static eng::Task SignIn(RunState& state);
  static eng::Task VersionGate(RunState& state);
  static eng::Task LoadMap(RunState& state);
  static eng::Task PlayerStreet(RunState& state);
  static eng::Task HandOver(RunState& state, NetworkController* host);
  static void ShowRegionFull();
  static void ShowNoDataFolder();

  // Starts in a row that found no free street position; a street of the player starts the count again.
  static int _fullRegionStarts;
};
