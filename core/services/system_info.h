#pragma once
// Facts about the device.
#include <string>

class SystemInfo {
 public:
  // A stable identifier of this install: the setting "device.id" when given, otherwise the one kept in the
  // file "device_id" of the app's data folder (read with blanks around it and in any case) and in the
  // preference "DeviceId". A copy that is missing or unreadable is restored from the other (an unreadable
  // file is moved aside, never overwritten); a new id is made only when neither can be read. Empty when the
  // data folder cannot be made or written: no id would last.
  static std::string DeviceUniqueIdentifier();
  // The machine's product name ("Desktop" when unknown) and its host name.
  static std::string DeviceModel();
  static std::string DeviceName();
  // The local date and time now, as "2026-12-26 19:40:05".
  static std::string LocalTimeText();
};
