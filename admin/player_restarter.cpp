/*
 * Makes the device a new player by clearing the preferences, then either reloads the scene in this
 * process or replaces the process. The second way leaves a shell behind that sleeps and then
 * starts LaunchCommand, while this process quits.
 */
#include "admin/player_restarter.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "admin/multi_login.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"

extern char** environ;

std::string PlayerRestarter::NewPlayerAdd() {
  std::random_device device;
  return "_" + std::to_string(std::uniform_int_distribution<int>(0, 9998)(device));
}

void PlayerRestarter::WipeKeepingAccounts() {
  // The accounts are copied out before DeleteAll and put back after it. Save comes last, so a
  // relaunched process finds both them and the new "PlayerAdd" on disk.
  const MultyLoginContainer accounts = MultiLogin::GetMultyLoginContainer();
  eng::PlayerPrefs::DeleteAll();
  MultiLogin::SetMultyLoginContainer(accounts);
  eng::PlayerPrefs::SetString(PlayerAddParam, NewPlayerAdd());
  eng::PlayerPrefs::Save();
}

void PlayerRestarter::RestartScene() { eng::Engine::ReloadScene(); }

void PlayerRestarter::ChangePlayer() {
  WipeKeepingAccounts();
  eng::Engine::ReloadScene();
}

void PlayerRestarter::ChangePlayerOld() {
  WipeKeepingAccounts();
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  // Without a relaunch the process keeps running, as nothing would bring the client back after
  // Quit.
  if (!ScheduleRelaunch(1000)) return;
  eng::Log::Error("alarm_manager set time " + std::to_string(now.count()) + "1000");
  eng::Engine::Quit();
}

// A detached shell waits and starts the program with its arguments as positional parameters (nothing of them
// is read as shell text).
bool PlayerRestarter::ScheduleRelaunch(int delayMs) {
  if (LaunchCommand.empty()) {
    eng::Log::Error("No launch command to start the client again");
    return false;
  }
  // A delay of 1000 gives "sleep 1.000000". The first entry of LaunchCommand becomes $0 and the
  // others "$@"; exec then puts the program in the shell's place.
  const std::string script = "sleep " + std::to_string(delayMs / 1000.0) + "; exec \"$0\" \"$@\"";
  std::vector<std::string> args{"sh", "-c", script};
  args.insert(args.end(), LaunchCommand.begin(), LaunchCommand.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must stay unchanged until the spawn
  // returns.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A session of its own keeps the shell apart from this process's terminal and process group.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, "/bin/sh", nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  // posix_spawn returns its error number directly. Zero means that the shell was started, not that
  // the program in it was.
  if (error != 0) {
    eng::Log::Error("The client could not be started again: " + std::to_string(error));
    return false;
  }
  return true;
}
