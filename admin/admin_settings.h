#pragma once
// The back-office account and the game server it edits. Each value comes from the command line or the
// environment ("admin.login", "admin.password", "admin.host": TARVOSA_ADMIN_LOGIN, ...), else from the
// settings file ("admin.settings_file", by default $XDG_CONFIG_HOME/tarvosa/admin.conf or
// ~/.config/tarvosa/admin.conf): lines "key=value", blank lines and lines starting with '#' skipped.
// Nothing has a built-in value: without a host no admin call is sent.
#include <string>

class AdminSettings {
 public:
  static std::string Login();
  static std::string Password();
  // The server address without a trailing slash; "" when it is not set.
  static std::string Host();
  static std::string FilePath();
  // Reads the settings file again at the next lookup (tests).
  static void Reload();
};
