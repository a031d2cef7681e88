/*
 * Keeps scheduled notifications in memory, mirrors them to a JSON file and shows the due ones.
 * Loaded reads the file on first use, and each caller changes the vector it returns and then calls
 * Save, which skips the write when the text is unchanged. DeliverDue has to be called with the
 * current time, as no timer runs here. All state is static and unlocked, so calls belong on one
 * thread.
 */
#include "core/services/local_notifications.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "engine/core/log.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "engine/prefs/app_data.h"

extern char** environ;

namespace {
struct File {
  std::vector<LocalNotification> notifications;
  TARVOSA_RECORD(notifications)
};

// A variable that is set but empty counts as no display.
bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// notify-send with the texts as separate arguments; false when it cannot be started.
bool NotifySend(const std::string& title, const std::string& body) {
  if (!HasDisplay()) return false;
  // argv needs writable char pointers, so the constants and both texts are copied into local
  // strings that outlive the spawn call.
  std::string program = "notify-send", appName = "--app-name=Tarvosa", t = title, b = body;
  char* argv[] = {program.data(), appName.data(), t.data(), b.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "notify-send", nullptr, nullptr, argv, environ) != 0) return false;
  // Waiting on a detached thread reaps the child without blocking the caller; otherwise each
  // finished notify-send would stay a zombie. The exit status is dropped, so true means started,
  // not displayed.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return true;
}
}  // namespace

void LocalNotifications::Initialize(Channel channel) {
  eng::Log::Info("Notifications: local stand-in, channel " + channel.id + " (" + channel.name + ")");
  _channel = std::move(channel);
}

std::optional<LocalNotification> LocalNotifications::CreateNotification() {
  if (!_channel) return std::nullopt;
  LocalNotification notification;
  notification.channelId = _channel->id;
  return notification;
}

std::vector<LocalNotification>& LocalNotifications::Loaded() {
  if (_scheduled) return *_scheduled;
  File file;
  std::optional<std::string> text = eng::AppData::ReadText(kFile);
  if (text && !eng::json::Read(*text, file)) eng::Log::Warning(std::string("Notifications: ") + kFile + " is unreadable; read as empty");
  // The raw text is kept for Save to compare with. With no file it stays empty, so the first Save
  // writes.
  _fileText = std::move(text);
  return _scheduled.emplace(std::move(file.notifications));
}

void LocalNotifications::Schedule(const LocalNotification& notification) {
  Loaded().push_back(notification);
  Save();
}

std::vector<LocalNotification> LocalNotifications::Scheduled() { return Loaded(); }

void LocalNotifications::CancelAll() {
  Loaded().clear();
  Save();
}

// Shown notifications are the desktop's; nothing of them is kept here.
void LocalNotifications::DismissAll() {}

int LocalNotifications::DeliverDue(int64_t now) {
  std::vector<LocalNotification>& all = Loaded();
  // Moves the due entries to the back, both groups keeping their order. With now = 100, dues 50,
  // 200, 100 become 200, 50, 100: due points at 50 and shown is 2.
  auto due = std::stable_partition(all.begin(), all.end(), [now](const LocalNotification& n) { return n.due > now; });
  const int shown = static_cast<int>(all.end() - due);
  if (shown == 0) return 0;
  for (auto it = due; it != all.end(); ++it) Show(*it);
  all.erase(due, all.end());
  Save();
  return shown;
}

void LocalNotifications::Save() {
  std::string text = eng::json::Write(File{Loaded()});
  // The write is synced to disk: skip it when the file already holds this text.
  if (_fileText == text) return;
  // Forgotten before the write, so that after a failure the next Save tries again even with the
  // same text.
  _fileText.reset();
  if (!eng::AppData::WriteText(kFile, text)) {
    eng::Log::Error(std::string("Notifications: ") + kFile + " could not be written");
    return;
  }
  _fileText = std::move(text);
}

void LocalNotifications::Show(const LocalNotification& notification) {
  eng::Log::Info("Notification: " + notification.title + " - " + notification.body);
  NotifySend(notification.title, notification.body);
}
