#include "core/services/system_info.h"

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
