/*
 * Reads facts about the machine from the operating system and keeps one lasting identifier for the
 * install. DeviceUniqueIdentifier asks the settings first, then a copy cached in the process, and
 * only then LoadIdentifier, which reconciles a file with its copy in the preferences. When both
 * hold valid but different ids, the file wins. The remaining queries keep no state and ask the
 * system again at each call.
 */
#include "core/services/system_info.h"

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/prefs/app_data.h"
#include "engine/prefs/player_prefs.h"

namespace {
constexpr const char* kFile = "device_id";
constexpr const char* kPreference = "DeviceId";

// The stored text as an id: blanks around it dropped, letters in lower case; none when it is no id.
std::optional<std::string> AsIdentifier(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  // Exactly 32 hexadecimal digits make an id, so a file that was cut short is rejected instead of
  // passing as a different id.
  if (end - begin != 32) return std::nullopt;
  std::string id;
  for (size_t i = begin; i < end; ++i) {
    // The cast to unsigned char matters: tolower is undefined for the negative values a plain char
    // can hold.
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    id += c;
  }
  return id;
}

std::string NewIdentifier() {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id;
  // Each digit carries 4 random bits, 128 in all.
  for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[digit(device)];
  return id;
}

// Moves an unreadable id file aside so that a good id never replaces it; false when it stays in the way.
bool KeepAside(const std::filesystem::path& path, std::string& keptAs) {
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
  std::filesystem::path aside = path;
  // The seconds in the name keep files set aside at different times apart.
  aside += ".unreadable-" + std::to_string(stamp);
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    eng::Log::Error("The device id file " + path.string() + " is unreadable and cannot be moved aside (" +
                    ec.message() + ")");
    return false;
  }
  keptAs = aside.string();
  return true;
}

// The id of the file, or of the preferences' copy when the file is missing or unreadable; each copy that
// does not hold it is written again. A new id only when neither can be read.
std::string LoadIdentifier() {
  auto path = eng::AppData::ResolvePath(kFile);
  if (!path) return "";
  std::error_code ec;
  // A failed check counts as an existing file, so a file that cannot be examined is moved aside
  // rather than treated as missing and written over.
  const bool fileExists = std::filesystem::exists(*path, ec) || ec;
  const auto stored = fileExists ? eng::AppData::ReadText(kFile) : std::nullopt;
  const auto inFile = stored ? AsIdentifier(*stored) : std::nullopt;
  const bool copyExists = eng::PlayerPrefs::HasKey(kPreference);
  const auto inCopy = AsIdentifier(eng::PlayerPrefs::GetString(kPreference, ""));

  // With A in the file and B in the preferences, id is A and the block below rewrites the copy to
  // A. With no valid file and B in the preferences, id is B and the file is rewritten further
  // down.
  std::string id = inFile ? *inFile : inCopy ? *inCopy : NewIdentifier();
  // The preferences are saved before the file is touched, so the id is already stored there if
  // moving or writing the file fails.
  if (!inCopy || *inCopy != id) {
    if (copyExists && inFile)
      eng::Log::Warning("The preferences' copy of the device id was unreadable or held another id; it was restored from the file");
    eng::PlayerPrefs::SetString(kPreference, id);
    eng::PlayerPrefs::Save();
  }
  if (inFile) return id;

  std::string keptAs;
  // A file that cannot be moved is left untouched; the id then stays in the preferences alone, and
  // the next load finds it there.
  const bool inTheWay = fileExists && !KeepAside(*path, keptAs);
  if (!inTheWay && !eng::AppData::WriteText(kFile, id))
    eng::Log::Warning("The device id file could not be written; the preferences keep the id");
  if (inCopy) {
    if (fileExists)
      eng::Log::Warning("The device id file " + path->string() + " is unreadable" +
                        (keptAs.empty() ? "" : "; it was kept as " + keptAs) + "; the id was restored from the preferences");
    else
      eng::Log::Info("The device id file was restored from the preferences");
  } else if (fileExists || copyExists) {
    eng::Log::Error("Neither the device id file " + path->string() + " nor its copy in the preferences can be read" +
                    (keptAs.empty() ? "" : " (the file was kept as " + keptAs + ")") +
                    ": a new id was made, so this device signs up a new account");
  } else {
    eng::Log::Info("A new device id was made for this install");
  }
  return id;
}
}  // namespace

std::string SystemInfo::DeviceUniqueIdentifier() {
  std::string configured = eng::Settings::Get("device.id", "");
  // A configured id is returned as it stands, without the 32-digit check and without needing a
  // data folder.
  if (!configured.empty()) return configured;
  // Kept per data folder: the id is the folder's file.
  static std::string cachedFolder;
  static std::string cached;
  const std::string folder = eng::AppData::PersistentDataPath();
  // Tested before the cache, so an id loaded earlier is not handed out once the folder has become
  // unusable.
  if (!eng::AppData::FolderUsable()) return "";
  // An empty result is not a cache hit: after a failed load the next call tries again. A changed
  // folder also forces a new load.
  if (cached.empty() || cachedFolder != folder) {
    cached = LoadIdentifier();
    cachedFolder = folder;
  }
  return cached;
}

std::string SystemInfo::DeviceModel() {
  // If the file cannot be opened, getline leaves the model empty and the fallback applies.
  std::ifstream file("/sys/class/dmi/id/product_name");
  std::string model;
  std::getline(file, model);
  return model.empty() ? "Desktop" : model;
}

std::string SystemInfo::DeviceName() {
  // The zeroed buffer and the byte held back from gethostname keep the name terminated even when
  // it is cut to fit.
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return "";
  return name;
}

std::string SystemInfo::LocalTimeText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's own structure, so no static buffer is shared with other
  // threads.
  localtime_r(&now, &local);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}
