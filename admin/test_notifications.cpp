/*
 * Schedules one test notification when the network start-up reports that it is done. The
 * subscription lasts only while the component is enabled.
 */
#include "admin/test_notifications.h"

#include <charconv>
#include <chrono>

#include "core/account/network_controller.h"
#include "core/services/local_notifications.h"
#include "engine/core/log.h"

void TestNotifications::Start() {
  if (!LocalNotifications::IsInitialized()) LocalNotifications::Initialize({});
}

// The listener is registered under this, the key by which OnDisable removes it; the two must stay
// paired.
void TestNotifications::OnEnable() { NetworkController::OnInitDone.Add(this, [this] { CreateNotification(); }); }

void TestNotifications::OnDisable() { NetworkController::OnInitDone.Remove(this); }

void TestNotifications::CreateNotification() {
  // The due time is in whole seconds since the epoch: at 1000 the notification is due at 1030.
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  CreateNotification("First push title", "Разобрался с пушами", now.count() + 30);
}

void TestNotifications::CreateNotification(const std::string& title, const std::string& body, int64_t time) {
  std::optional<LocalNotification> notification = LocalNotifications::CreateNotification();
  if (!notification) return;
  notification->title = title;
  notification->body = body;
  notification->due = time;
  LocalNotifications::Schedule(*notification);
  eng::Log::Info("notif in shedule");
}

void TestNotifications::OnTimeInput(const std::string& value) {
  int delay = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), delay);
  // Only text that is a number to its last character counts: "15" is stored, while "15s" or an
  // empty text leaves the old delay.
  if (error == std::errc() && end == value.data() + value.size()) _notificationDelay = delay;
}
