/*
 * Schedules local reminders when the player leaves and removes them on return. Plan works out
 * delays from the estimated server time, ScheduleAll adds them to the device clock, and Update
 * delivers what has come due on that same clock. The _scheduled flag links the two sides:
 * ScheduleAll sets it and Clear resets it.
 */
#include "game/native_push_manager.h"

#include <chrono>
#include <cmath>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/services/local_notifications.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/builds_controller.h"

namespace {
int64_t DeviceNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The server's now as the sign-in anchors estimate it.
double EstimatedServerTime() {
  const double sinceStart = std::nearbyint(eng::Time::unscaledTimeAsDouble());
  // Moves the client's running time onto the server's clock: with a server anchor of 5000, a
  // client anchor of 20 and 80 seconds since start, the estimate is 5060.
  return static_cast<double>(NetworkController::StartTimeOnServer) + sinceStart -
         static_cast<double>(NetworkController::StartTimeOnClient);
}

std::string ShortTime(int64_t when) {
  std::time_t time = static_cast<std::time_t>(when);
  std::tm local{};
  localtime_r(&time, &local);
  char text[16] = {};
  std::strftime(text, sizeof text, "%H:%M", &local);
  return text;
}
}  // namespace

std::vector<NativePushManager::Planned> NativePushManager::Plan() {
  std::vector<Planned> planned;
  const double now = EstimatedServerTime();
  for (const auto& [id, build] : BuildsController::OnlyMyBuilds) {
    // Entries without construction data, or at 100 percent or more, get no reminder.
    if (!build.building || build.building->progress >= 100) continue;
    // With start 1000, finish 1600 and now 1475, duration is 600 and elapsed 475, which leaves 125
    // seconds: 2 minutes and 5 seconds.
    const double duration = static_cast<double>(build.building->finish - build.building->start);
    const double elapsed = now - static_cast<double>(build.building->start);
    // A construction already over at the estimate is due at once.
    const double remaining = duration > 0 ? std::max(0.0, (1.0 - elapsed / duration) * duration) : 0.0;
    const int64_t minutes = static_cast<int64_t>(std::floor(remaining / 60));
    // Rounding may give 60 here, but the sum below still holds: 119.6 seconds becomes 1 minute and
    // 60 seconds, a delay of 120.
    const int64_t seconds = static_cast<int64_t>(std::nearbyint(std::fmod(remaining, 60.0)));
    eng::Log::Info("Push delay " + std::to_string(minutes) + ":" + std::to_string(seconds));
    planned.push_back({kBuildDoneText, minutes * 60 + seconds});
  }
  if (LoginController::LoginResponse.data.balance < 1000) planned.push_back({kMoneyText, 900});
  return planned;
}

void NativePushManager::OnEnable() { Clear(); }

void NativePushManager::OnDisable() { ScheduleAll(); }

void NativePushManager::OnApplicationFocus(bool focus) {
  if (focus)
    Clear();
  else
    ScheduleAll();
}

void NativePushManager::Update() {
  _sinceCheck += eng::Time::unscaledDeltaTime();
  // Frame times add up so that delivery is polled about once a second instead of every frame.
  if (_sinceCheck < 1) return;
  _sinceCheck = 0;
  LocalNotifications::DeliverDue(DeviceNow());
}

void NativePushManager::Clear() {
  if (!LocalNotifications::IsInitialized())
    LocalNotifications::Initialize({kChannelId, "TarvosaPushChanel", "Tarvosa simple push chanel"});
  LocalNotifications::DismissAll();
  LocalNotifications::CancelAll();
  // Lets the next departure schedule again; without this reset ScheduleAll would return early.
  _scheduled = false;
}

void NativePushManager::ScheduleAll() {
  if (_scheduled) return;  // focus lost, then the app closes: once
  _scheduled = true;
  // Plan returns delays, not moments, so a device clock that differs from the server's does not
  // shift them: a delay of 125 at device time 9000 is due at 9125.
  const int64_t now = DeviceNow();
  for (const Planned& planned : Plan()) CreateNotification(kTitle, planned.body, now + planned.delaySeconds);
}

void NativePushManager::CreateNotification(const std::string& title, const std::string& body, int64_t due) {
  std::optional<LocalNotification> notification = LocalNotifications::CreateNotification();
  if (!notification) return;
  notification->title = title;
  notification->body = body;
  notification->due = due;
  LocalNotifications::Schedule(*notification);
  eng::Log::Info(title + " notif in shedule. " + ShortTime(due));
}
