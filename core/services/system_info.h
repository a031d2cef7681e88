#pragma once
// Facts about the device.
#include <string>

class SystemInfo {
 public:
  // A stable identifier of this install: the setting "device.id" when given, otherwise one made at the first
  // call and kept in the file "device_id" of the app's data folder.
  static std::string DeviceUniqueIdentifier();
  // The machine's product name ("Desktop" when unknown) and its host name.
  static std::string DeviceModel();
  static std::string DeviceName();
  // The local date and time now, as "2026-12-26 19:40:05".
  static std::string LocalTimeText();
};
