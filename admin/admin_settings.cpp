/*
 * Looks a value up in the engine settings first and falls back to a key=value file. The file is
 * parsed at the first lookup that needs it and then kept in g_file until Reload drops it. An empty
 * setting counts as unset, so it cannot hide a value from the file.
 */
#include "admin/admin_settings.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace {
// No value means not read yet; an empty map means the file was read or could not be opened.
std::optional<std::map<std::string, std::string>> g_file;

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  // Without this return, substr would throw on text that is all blanks.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

const std::map<std::string, std::string>& FileValues() {
  if (g_file) return *g_file;
  // Filled before the file is opened, so a missing file is not tried again at the next lookup.
  g_file.emplace();
  const std::string path = AdminSettings::FilePath();
  std::ifstream in(path);
  if (!in) return *g_file;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    // Splits at the first equals sign: "a=b=c" gives key "a" and value "b=c". A repeated key keeps
    // its last value.
    const auto eq = line.find('=');
    if (eq == std::string::npos) {
      eng::Log::Warning("Admin settings " + path + ":" + std::to_string(number) + " is not key=value; skipped");
      continue;
    }
    (*g_file)[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
  }
  return *g_file;
}

std::string Value(const std::string& key) {
  std::string value = eng::Settings::Get(key, "");
  if (!value.empty()) return value;
  const auto& file = FileValues();
  const auto it = file.find(key);
  return it == file.end() ? "" : it->second;
}
}  // namespace

std::string AdminSettings::Login() { return Value("admin.login"); }
std::string AdminSettings::Password() { return Value("admin.password"); }

std::string AdminSettings::Host() {
  std::string host = Value("admin.host");
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host;
}

std::string AdminSettings::FilePath() {
  std::string path = eng::Settings::Get("admin.settings_file", "");
  if (!path.empty()) return path;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) return std::string(config) + "/tarvosa/admin.conf";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/tarvosa/admin.conf";
  // An empty path fails to open, which leaves the file values empty.
  return "";
}

void AdminSettings::Reload() { g_file.reset(); }
