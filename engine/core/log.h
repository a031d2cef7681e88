#pragma once
// Engine log: debug, info, milestone, warning and error lines, in rising order. Debug lines are dumps and
// traces for a developer; milestones mark the steps of a start that a player watching the terminal follows. Lines go to stderr unless a sink is installed (the
// client's file and terminal output, or a capture in tests).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Milestone, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Milestone(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  using Sink = std::function<void(const LogLine&)>;
  // Replaces the output; an empty sink restores stderr. Returns the previous sink.
  static Sink SetSink(Sink sink);
  static void SetEcho(bool echo);
  // "[debug] ", "[warning] " and "[error] ", nothing for the other levels.
  static const char* Prefix(LogLevel level);
};

// Collects every line written while it lives (tests) and passes it on to a capture installed before it.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return _lines; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  size_t Count(std::string_view text) const;
  void Clear() { _lines.clear(); }

 private:
  std::vector<LogLine> _lines;
  Log::Sink _previous;
};

}  // namespace eng
