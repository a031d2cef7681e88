/*
 * Passes a link to the first taker that accepts it: the installed handler, then xdg-open, then the
 * log alone. The handler sits in one static that SetUrlHandler writes and OpenURL reads.
 */
#include "engine/core/application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace eng {
namespace {
// Made on the first call, so static code elsewhere can set it whatever the order of
// initialisation.
std::function<void(const std::string&)>& Handler() {
  static std::function<void(const std::string&)> handler;
  return handler;
}

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

bool OnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view rest = path;
  while (!rest.empty()) {
    size_t colon = rest.find(':');
    std::filesystem::path candidate = std::filesystem::path(rest.substr(0, colon)) / program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    // The last entry has no colon; substr with npos has already taken all of it. "/usr/bin:/bin"
    // tries /usr/bin first, then /bin.
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}

// Hands the link to the desktop's opener as one argument (no shell) and reaps it in the background.
bool OpenWithDesktop(const std::string& url) {
  if (!HasDisplay() || !OnPath("xdg-open")) return false;
  // The argument array needs writable characters, hence these local copies.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // Waiting on its own thread keeps the caller from blocking, and without the wait the ended child
  // would stay a zombie. Its exit status is dropped, so true only means that the opener was
  // started.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return true;
}
}  // namespace

void Application::OpenURL(const std::string& url) {
  if (auto& handler = Handler()) {
    handler(url);
    return;
  }
  if (OpenWithDesktop(url)) {
    Log::Info("Opened with xdg-open: " + url);
    return;
  }
  Log::Info("Open URL: " + url);
}

void Application::SetUrlHandler(std::function<void(const std::string&)> handler) { Handler() = std::move(handler); }

}  // namespace eng
