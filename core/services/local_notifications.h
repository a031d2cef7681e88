#pragma once
// The local-notification service. None exists on this machine: this stand-in keeps the scheduled
// notifications in "notifications.json" in the data folder and, while the client runs, shows each one when it
// is due as a desktop notification (notify-send, given the texts as arguments, when a display exists) or as a
// log line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/record.h"

struct LocalNotification {
  std::string channelId;
  std::string title;
  std::string body;
  int64_t due = 0;  // seconds since 1970, device clock
  TARVOSA_RECORD(channelId, title, body, due)
};

class LocalNotifications {
 public:
  static constexpr const char* kFile = "notifications.json";

  struct Channel {
    std::string id;
    std::string name;
    std::string description;
  };

  static bool IsInitialized() { return _channel.has_value(); }
  static void Initialize(Channel channel);
  // A new notification on the channel, or none before Initialize.
  static std::optional<LocalNotification> CreateNotification();
  static void Schedule(const LocalNotification& notification);
  static std::vector<LocalNotification> Scheduled();
  static void CancelAll();
  static void DismissAll();
  // Shows and drops every notification due at now; the number shown.
  static int DeliverDue(int64_t now);
  // Forgets the channel and the loaded schedule (the file is read again when next needed).
  static void Reset() {
    _channel.reset();
    _scheduled.reset();
    _fileText.reset();
  }

 private:
  // The schedule, read from the file once and written back on every change that alters the file's text.
  static std::vector<LocalNotification>& Loaded();
  static void Save();
  static void Show(const LocalNotification& notification);
  static inline std::optional<Channel> _channel;
  static inline std::optional<std::vector<LocalNotification>> _scheduled;
  // The file's text as last read or written here; unknown after a failed write.
  static inline std::optional<std::string> _fileText;
};
