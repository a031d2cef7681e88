#pragma once
// Points the app's data folder at a fresh temporary folder for one test.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/settings.h"
#include "engine/prefs/player_prefs.h"

namespace eng {

class TempDataDir {
 public:
  TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvosa-test-XXXXXX").string();
    path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    PlayerPrefs::Shutdown();
    Settings::Set("data.dir", path.string());
  }
  ~TempDataDir() {
    PlayerPrefs::Shutdown();
    Settings::Unset("data.dir");
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

}  // namespace eng
