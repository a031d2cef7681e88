/*
 * Sends each line to one place: the installed sink, or stderr while echo is on. LogCapture is a
 * sink that keeps the one it replaced and puts it back at its end, so nested captures must end in
 * reverse order.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace eng {
namespace {
Log::Sink& CurrentSink() {
  // Made on first use, so logging during another file's static initialisation finds it ready.
  static Log::Sink sink;
  return sink;
}
bool& Echo() {
  static bool echo = true;
  return echo;
}
}  // namespace

const char* Log::Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "[debug] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    default: return "";
  }
}

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Milestone(std::string_view text) { Write(LogLevel::Milestone, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  if (auto& sink = CurrentSink()) {
    // The sink gets the bare text and the level, without the prefix, and echo has no say here.
    sink(LogLine{level, std::string(text)});
    return;
  }
  // A string_view need not end in a null, so its length is passed as the precision.
  if (Echo()) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetEcho(bool echo) { Echo() = echo; }

LogCapture::LogCapture() {
  // An outer capture sees the lines too; without one nothing is printed.
  _previous = Log::SetSink([this](const LogLine& line) {
    _lines.push_back(line);
    if (_previous) _previous(line);
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& line : _lines)
    if (line.level == level && line.text.find(text) != std::string::npos) return true;
  return false;
}

size_t LogCapture::Count(std::string_view text) const {
  size_t n = 0;
  // Counts lines, not occurrences: "a b a" adds one for "a".
  for (const auto& line : _lines)
    if (line.text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace eng
