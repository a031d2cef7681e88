#pragma once
// The app's persistent data folder: setting "data.dir", by default $XDG_DATA_HOME/tarvosa or
// ~/.local/share/tarvosa. Created on demand. Names are relative to it; names that would leave it
// (absolute paths, ".." parts) are refused with a log line.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class AppData {
 public:
  static std::string PersistentDataPath();
  // Whether the folder exists (made now when it does not) and can be written; why not in why.
  static bool FolderUsable(std::string* why = nullptr);
  // Full path of a file in the folder, or none for a refused name.
  static std::optional<std::filesystem::path> ResolvePath(std::string_view relativeName);
  // The whole file, or none when it is missing, unreadable or the name is refused.
  static std::optional<std::string> ReadText(std::string_view relativeName);
  // Replaces the file atomically (temporary file in the same folder, then rename); false on failure.
  static bool WriteText(std::string_view relativeName, std::string_view text);
};

}  // namespace eng
