#include "core/services/system_info.h"

#include <unistd.h>

#include <ctime>
#include <fstream>
#include <random>

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/prefs/app_data.h"

namespace {
constexpr const char* kFile = "device_id";

bool IsIdentifier(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string NewIdentifier() {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id;
  for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[digit(device)];
  return id;
}
}  // namespace

std::string SystemInfo::DeviceUniqueIdentifier() {
  std::string configured = eng::Settings::Get("device.id", "");
  if (!configured.empty()) return configured;
  static std::string cached;
  if (!cached.empty()) return cached;
  if (auto stored = eng::AppData::ReadText(kFile); stored && IsIdentifier(*stored)) return cached = *stored;
  cached = NewIdentifier();
  if (!eng::AppData::WriteText(kFile, cached)) eng::Log::Warning("The device id could not be stored; it lasts this run only");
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
