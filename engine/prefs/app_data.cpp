/*
 * Finds the data folder and reads and replaces files inside it. ReadText and WriteText both go
 * through ResolvePath, which checks the name before joining it to the folder. A write goes to a
 * temporary file that takes the target's place only after its content has been synced, so a failed
 * write leaves the old file as it was.
 */
#include "engine/prefs/app_data.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace eng {
namespace fs = std::filesystem;
namespace {
std::string DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Only an absolute value counts; an unset, empty or relative one falls through to HOME, and then
  // to the working directory.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/tarvosa";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/tarvosa";
  return (fs::current_path() / "tarvosa-data").string();
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take fewer bytes than offered: if 4 of 10 are taken, the remaining 6 go into the
    // next round.
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}
}  // namespace

std::string AppData::PersistentDataPath() {
  std::string dir = Settings::Get("data.dir", DefaultDataDir());
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) Log::Error("AppData: cannot create data folder " + dir + ": " + ec.message());
  // Returned even when creation failed, so callers notice the failure in their own file
  // operations.
  return dir;
}

bool AppData::FolderUsable(std::string* why) {
  const std::string dir = PersistentDataPath();
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    // PersistentDataPath has already tried this but returns no status; the attempt is repeated to
    // get the error text.
    fs::create_directories(dir, ec);
    if (why) *why = ec ? ec.message() : "it is no folder";
    return false;
  }
  // Creating files in a folder takes search permission (X_OK) as well as write permission.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    if (why) *why = std::strerror(errno);
    return false;
  }
  return true;
}

std::optional<fs::path> AppData::ResolvePath(std::string_view relativeName) {
  fs::path rel(relativeName);
  bool refused = relativeName.empty() || rel.is_absolute() || relativeName.find('\0') != std::string_view::npos;
  // Parts are compared whole, so "a..b" passes while "a/../b" is refused.
  for (const auto& part : rel)
    if (part == "..") refused = true;
  if (refused) {
    Log::Error("AppData: refused file name outside the data folder: " + std::string(relativeName));
    return std::nullopt;
  }
  return fs::path(PersistentDataPath()) / rel;
}

std::optional<std::string> AppData::ReadText(std::string_view relativeName) {
  auto path = ResolvePath(relativeName);
  if (!path) return std::nullopt;
  std::error_code ec;
  if (!fs::is_regular_file(*path, ec)) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets the fail bit on text, not on in, so it gives an empty string rather than
  // none.
  if (!in.good() && !in.eof()) {
    Log::Error("AppData: cannot read " + path->string());
    return std::nullopt;
  }
  return text.str();
}

bool AppData::WriteText(std::string_view relativeName, std::string_view text) {
  auto path = ResolvePath(relativeName);
  if (!path) return false;
  std::error_code ec;
  fs::create_directories(path->parent_path(), ec);
  std::string temp = path->string() + ".tmp-XXXXXX";
  // mkstemp overwrites the X's in place, so temp holds the real file name afterwards.
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    Log::Error("AppData: cannot write " + path->string() + ": " + std::strerror(errno));
    return false;
  }
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  // close stands left of && so that the descriptor is released even after a failed write.
  ok = (::close(fd) == 0) && ok;
  if (ok) {
    fs::rename(temp, *path, ec);
    ok = !ec;
  }
  if (!ok) {
    Log::Error("AppData: cannot write " + path->string());
    fs::remove(temp, ec);
  }
  return ok;
}

}  // namespace eng
