#pragma once
// Facts about the device.
#include <string>

class SystemInfo {
 public:
  // A stable identifier of this install: the setting "device.id" when given, otherwise one made at the first
  // call and kept in the file "device_id" of the app's data folder.
  static std::string DeviceUniqueIdentifier();
};
