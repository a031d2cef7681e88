#pragma once
// Turns the device into a new player: the preferences go (the developers' account list stays) and
// "PlayerAdd", part of the device login, gets a new value, so the next sign-in signs up a new player.
#include <string>
#include <vector>

#include "engine/core/component.h"

class PlayerRestarter : public eng::Component {
 public:
  static constexpr const char* PlayerAddParam = "PlayerAdd";
  // The program and arguments that a relaunch starts again (main sets them).
  static inline std::vector<std::string> LaunchCommand;

  void RestartScene();
  // Wipes, sets "PlayerAdd" and reloads the scene.
  void ChangePlayer();
  // Wipes, sets "PlayerAdd", starts the client again 1 s from now and ends this process.
  void ChangePlayerOld();

  // "_" and 0 to 9998.
  static std::string NewPlayerAdd();
  // The wipe of both variants, the preferences written to disk.
  static void WipeKeepingAccounts();

 private:
  static bool ScheduleRelaunch(int delayMs);
};
