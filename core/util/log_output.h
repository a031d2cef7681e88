#pragma once
// Where the client's log lines go: every line into the log file of the data folder (a colour wrapped around
// the whole line dropped), and the lines at or above the terminal level to the terminal (stderr), their
// rich-text markup shown as terminal colours on a colour terminal and removed elsewhere.
// The file is "tarvosa.log"; the previous run's file is kept as "tarvosa.previous.log". Setting
// "log.terminal": the terminal level, "debug", "info", "milestone" (default), "warning", "error" or "none".
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"

class LogOutput {
 public:
  // none: nothing goes to the terminal.
  using TerminalLevel = std::optional<eng::LogLevel>;

  // Writes into file (created or emptied; nothing when it cannot be opened) and to terminal.
  LogOutput(const std::filesystem::path& file, std::FILE* terminal, bool colours, TerminalLevel level);
  ~LogOutput();
  LogOutput(const LogOutput&) = delete;
  LogOutput& operator=(const LogOutput&) = delete;

  void Write(const eng::LogLine& line);
  bool fileOpen() const { return _file != nullptr; }
  const std::filesystem::path& filePath() const { return _path; }

  // The client's output from the settings: moves the previous log aside, opens the new one, becomes the
  // log's sink and says where the file is. Lives until Uninstall (or the end of the process).
  static void Install();
  static void Uninstall();
  // "debug", "info", "milestone", "warning", "error", "none"; other text: none as the value.
  static std::optional<TerminalLevel> ParseLevel(std::string_view name);
  // The text as the terminal shows it: markup turned into colour and bold codes, or removed.
  static std::string ForTerminal(std::string_view text, bool colours);
  // The text as the file keeps it: a "<color=...>" ... "</color>" pair around the whole text dropped.
  static std::string_view ForFile(std::string_view text);

 private:
  std::filesystem::path _path;
  std::FILE* _file = nullptr;
  std::FILE* _terminal;
  bool _colours;
  TerminalLevel _level;
};
