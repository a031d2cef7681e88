/*
 * Sends log lines to a file and, from a chosen level up, to a terminal stream. Install picks the
 * level and path, sets the old file aside, creates the single output held by Installed and
 * registers it as the log's sink. Write then reduces the markup separately for each destination.
 * Uninstall detaches the sink before destroying the output, because the sink keeps a raw pointer
 * to it.
 */
#include "core/util/log_output.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <system_error>

#include "engine/core/settings.h"
#include "engine/math/color.h"
#include "engine/prefs/app_data.h"
#include "engine/ui/rich_text.h"

namespace {
namespace fs = std::filesystem;

std::unique_ptr<LogOutput>& Installed() {
  static std::unique_ptr<LogOutput> output;
  return output;
}

bool ColourTerminal(std::FILE* stream) {
  const char* term = std::getenv("TERM");
  const char* noColour = std::getenv("NO_COLOR");
  // An empty NO_COLOR counts as unset; a missing TERM or the value "dumb" turns colours off.
  return isatty(fileno(stream)) && term && std::string_view(term) != "dumb" && !(noColour && *noColour);
}

const char* LevelColour(eng::LogLevel level) {
  switch (level) {
    case eng::LogLevel::Warning: return "\x1b[33m";
    case eng::LogLevel::Error: return "\x1b[31m";
    default: return "";
  }
}

void Put(std::FILE* stream, std::string_view a, std::string_view b) {
  std::fwrite(a.data(), 1, a.size(), stream);
  std::fwrite(b.data(), 1, b.size(), stream);
  std::fputc('\n', stream);
  // Flushing after each line keeps lines already logged from being lost in the stream's buffer if
  // the process crashes.
  std::fflush(stream);
}
}  // namespace

LogOutput::LogOutput(const fs::path& file, std::FILE* terminal, bool colours, TerminalLevel level)
    : _path(file), _terminal(terminal), _colours(colours), _level(level) {
  // Mode "w" empties an existing file, which is why Install renames the earlier log before
  // constructing the output.
  if (!file.empty()) _file = std::fopen(file.c_str(), "w");
}

LogOutput::~LogOutput() {
  if (_file) std::fclose(_file);
}

void LogOutput::Write(const eng::LogLine& line) {
  const std::string_view prefix = eng::Log::Prefix(line.level);
  if (_file) Put(_file, prefix, ForFile(line.text));
  // The file has been written by now, so the terminal level never limits it.
  if (!_terminal || !_level || line.level < *_level) return;
  std::string text = ForTerminal(line.text, _colours);
  const std::string_view colour = LevelColour(line.level);
  if (_colours && !colour.empty()) Put(_terminal, std::string(colour) + std::string(prefix) + "\x1b[0m", text);
  else Put(_terminal, prefix, text);
}

// The nested optional separates two results: "none" gives a present value holding an empty level,
// while unknown text gives no value at all.
std::optional<LogOutput::TerminalLevel> LogOutput::ParseLevel(std::string_view name) {
  if (name == "debug") return eng::LogLevel::Debug;
  if (name == "info") return eng::LogLevel::Info;
  if (name == "milestone") return eng::LogLevel::Milestone;
  if (name == "warning") return eng::LogLevel::Warning;
  if (name == "error") return eng::LogLevel::Error;
  if (name == "none") return TerminalLevel{};
  return std::nullopt;
}

std::string LogOutput::ForTerminal(std::string_view text, bool colours) {
  // Without "<" or "&" there is no markup to parse, so plain lines skip the parser.
  if (text.find_first_of("<&") == std::string_view::npos) return std::string(text);
  std::string out;
  for (const eng::ui::TextRun& run : eng::ui::RichText::Parse(text, 0)) {
    if (run.kind == eng::ui::TextRun::Kind::Sprite) continue;  // glyphs have no terminal form
    const bool styled = colours && (run.color || run.bold);
    if (styled) {
      if (run.bold) out += "\x1b[1m";
      if (run.color) {
        eng::Color32 c(*run.color);
        out += "\x1b[38;2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" + std::to_string(c.b) + "m";
      }
    }
    out += run.text;
    // The reset keeps this run's style from leaking into the next one.
    if (styled) out += "\x1b[0m";
  }
  return out;
}

std::string_view LogOutput::ForFile(std::string_view text) {
  constexpr std::string_view kOpen = "<color=", kClose = "</color>";
  if (!text.starts_with(kOpen) || !text.ends_with(kClose)) return text;
  const size_t inner = text.find('>');
  // The first ">" must come before the closing tag. In "<color=</color>" it is the closing tag's
  // own, at 14 against a limit of 7, so the text stays whole. "<color=#fff>Hi</color>" has it at
  // 11 and yields the 2 characters from 12, "Hi".
  if (inner >= text.size() - kClose.size()) return text;
  return text.substr(inner + 1, text.size() - kClose.size() - inner - 1);
}

void LogOutput::Install() {
  const std::string levelName = eng::Settings::Get("log.terminal", "milestone");
  std::optional<TerminalLevel> level = ParseLevel(levelName);
  std::optional<fs::path> path = eng::AppData::ResolvePath("tarvosa.log");
  // The error_code overloads report a failed check or rename without throwing, so start-up goes
  // on.
  if (std::error_code ec; path && fs::exists(*path, ec)) fs::rename(*path, path->parent_path() / "tarvosa.previous.log", ec);
  auto& output = Installed();
  output = std::make_unique<LogOutput>(path.value_or(fs::path()), stderr, ColourTerminal(stderr),
                                       level.value_or(eng::LogLevel::Milestone));
  LogOutput* self = output.get();
  // Set before the messages below, so that they reach the new file and the terminal.
  eng::Log::SetSink([self](const eng::LogLine& line) { self->Write(line); });
  if (!level) eng::Log::Warning("Unknown log.terminal value '" + levelName + "'; the terminal shows milestones, warnings and errors");
  if (self->fileOpen()) eng::Log::Milestone("Log file: " + self->filePath().string());
  else eng::Log::Warning("No log file: cannot write " + (path ? path->string() : std::string("the data folder")));
}

void LogOutput::Uninstall() {
  eng::Log::SetSink({});
  Installed().reset();
}
