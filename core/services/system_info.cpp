#include "core/services/system_info.h"

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/prefs/app_data.h"

namespace {
constexpr const char* kFile = "device_id";

// The stored text as an id: blanks around it dropped, letters in lower case; none when it is no id.
std::optional<std::string> AsIdentifier(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  if (end - begin != 32) return std::nullopt;
  std::string id;
  for (size_t i = begin; i < end; ++i) {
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
  for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[digit(device)];
  return id;
}

// Moves an unreadable id file aside so that a new id never replaces it; false when it stays in the way.
bool KeepAside(const std::filesystem::path& path) {
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
  std::filesystem::path aside = path;
  aside += ".unreadable-" + std::to_string(stamp);
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    eng::Log::Error("The device id file " + path.string() + " is unreadable and cannot be moved aside (" +
                    ec.message() + "); a new id lasts this run only");
    return false;
  }
  eng::Log::Error("The device id file " + path.string() + " is unreadable; it was kept as " + aside.string() +
                  " and a new id was made");
  return true;
}

std::string LoadIdentifier() {
  auto path = eng::AppData::ResolvePath(kFile);
  if (!path) return NewIdentifier();
  std::error_code ec;
  const bool exists = std::filesystem::exists(*path, ec) || ec;
  if (exists) {
    auto stored = eng::AppData::ReadText(kFile);
    if (auto id = stored ? AsIdentifier(*stored) : std::nullopt) return *id;
    if (!KeepAside(*path)) return NewIdentifier();
  }
  std::string id = NewIdentifier();
  if (!eng::AppData::WriteText(kFile, id)) eng::Log::Warning("The device id could not be stored; it lasts this run only");
  return id;
}
}  // namespace

std::string SystemInfo::DeviceUniqueIdentifier() {
  std::string configured = eng::Settings::Get("device.id", "");
  if (!configured.empty()) return configured;
  // Kept per data folder: the id is the folder's file.
  static std::string cachedFolder;
  static std::string cached;
  const std::string folder = eng::AppData::PersistentDataPath();
  if (cached.empty() || cachedFolder != folder) {
    cached = LoadIdentifier();
    cachedFolder = folder;
  }
  return cached;
}

std::string SystemInfo::DeviceModel() {
  std::ifstream file("/sys/class/dmi/id/product_name");
  std::string model;
  std::getline(file, model);
  return model.empty() ? "Desktop" : model;
}

std::string SystemInfo::DeviceName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return "";
  return name;
}

std::string SystemInfo::LocalTimeText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}
