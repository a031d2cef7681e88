#pragma once
// Facts about the device.
#include <string>

class SystemInfo {
 public:
  // A stable identifier of this install: the setting "device.id" when given, otherwise the one kept in the
  // file "device_id" of the app's data folder (read with blanks around it and in any case), made at the
  // first call when there is none. An existing file is never overwritten: an unreadable one is moved aside
  // with an error before a new id is stored.
  static std::string DeviceUniqueIdentifier();
  // The machine's product name ("Desktop" when unknown) and its host name.
  static std::string DeviceModel();
  static std::string DeviceName();
  // The local date and time now, as "2026-12-26 19:40:05".
  static std::string LocalTimeText();
};
