/*
 * Checks where log lines go and in what form: the log file takes every line, the terminal only
 * those from a chosen level up. The first test writes a fixed set of lines to an output of its own
 * at several levels and compares both results in full. The second goes through the global log,
 * with Install and Uninstall around the calls.
 */
#include "core/util/log_output.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/settings.h"
#include "tests/prefs/temp_data_dir.h"

namespace {

using eng::LogLevel;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writing leaves the position at the end of the stream, hence the rewind. The character is kept as
// an int, so that EOF stays distinct from a byte of 0xFF.
std::string ReadStream(std::FILE* stream) {
  std::rewind(stream);
  std::string text;
  for (int c; (c = std::fgetc(stream)) != EOF;) text += static_cast<char>(c);
  return text;
}

const eng::LogLine kLines[] = {
    {LogLevel::Debug, "<color=#0031FF>region-docks ListenRegion</color>"},
    {LogLevel::Debug, "{\"status\":\"ok\",\"data\":{\"perks\":[]}}"},
    {LogLevel::Info, "INIT. Start"},
    {LogLevel::Milestone, "Splash: Get settings"},
    {LogLevel::Warning, "Socket dropped a <b>packet</b>"},
    {LogLevel::Error, "error: <color=#FF0000>refused</color> 5<sprite=4> a &lt; b"},
};
// A colour around a whole line is dropped; markup inside a line is kept as written.
const char kFile[] =
    "[debug] region-docks ListenRegion\n"
    "[debug] {\"status\":\"ok\",\"data\":{\"perks\":[]}}\n"
    "INIT. Start\n"
    "Splash: Get settings\n"
    "[warning] Socket dropped a <b>packet</b>\n"
    "[error] error: <color=#FF0000>refused</color> 5<sprite=4> a &lt; b\n";

// The level filters the terminal alone, so the file is the same in every case. On the terminal
// tags vanish or become escape codes, the sprite is dropped and the entity is decoded:
// "5<sprite=4> a &lt; b" turns into "5 a < b".
TEST(LogOutputTest, EveryLineGoesToTheFileAndTheTerminalShowsItsLevelWithoutMarkup) {
  struct Case {
    const char* level;
    bool colours;
    std::string terminal;
  };
  const Case cases[] = {
      {"milestone", false,
       "Splash: Get settings\n[warning] Socket dropped a packet\n[error] error: refused 5 a < b\n"},
      {"warning", false, "[warning] Socket dropped a packet\n[error] error: refused 5 a < b\n"},
      {"none", false, ""},
      {"info", false,
       "INIT. Start\nSplash: Get settings\n[warning] Socket dropped a packet\n[error] error: refused 5 a < b\n"},
      {"debug", true,
       "[debug] \x1b[38;2;0;49;255mregion-docks ListenRegion\x1b[0m\n"
       "[debug] {\"status\":\"ok\",\"data\":{\"perks\":[]}}\n"
       "INIT. Start\n"
       "Splash: Get settings\n"
       "\x1b[33m[warning] \x1b[0mSocket dropped a \x1b[1mpacket\x1b[0m\n"
       "\x1b[31m[error] \x1b[0merror: \x1b[38;2;255;0;0mrefused\x1b[0m 5 a < b\n"},
  };
  eng::TempDataDir dir;
  for (const Case& c : cases) {
    std::FILE* terminal = std::tmpfile();
    ASSERT_NE(terminal, nullptr);
    const auto file = dir.path / (std::string(c.level) + ".log");
    {
      // Every level in the table can be parsed, so the result may be dereferenced; an unknown name
      // such as "loud" gives nullopt. The block closes the output before its file is read.
      LogOutput output(file, terminal, c.colours, *LogOutput::ParseLevel(c.level));
      ASSERT_TRUE(output.fileOpen());
      for (const eng::LogLine& line : kLines) output.Write(line);
    }
    EXPECT_EQ(ReadFile(file), kFile) << c.level;
    EXPECT_EQ(ReadStream(terminal), c.terminal) << c.level;
    std::fclose(terminal);
  }
  EXPECT_EQ(LogOutput::ParseLevel("loud"), std::nullopt);
}

TEST(LogOutputTest, InstalledOutputWritesTheDataFolderLogAndKeepsThePreviousRun) {
  eng::TempDataDir dir;
  { std::ofstream(dir.path / "tarvosa.log") << "last run\n"; }
  // Set before Install, so that it is in place when the output is set up, and unset at the end to
  // keep it from other tests.
  eng::Settings::Set("log.terminal", "warning");
  ::testing::internal::CaptureStderr();
  LogOutput::Install();
  eng::Log::Info("INIT. Start");
  eng::Log::Milestone("Splash: Login/Registration");
  eng::Log::Warning("careful");
  // Ends the output before stderr and the files are read.
  LogOutput::Uninstall();
  const std::string terminal = ::testing::internal::GetCapturedStderr();
  eng::Settings::Unset("log.terminal");

  EXPECT_EQ(ReadFile(dir.path / "tarvosa.previous.log"), "last run\n");
  const std::string log = ReadFile(dir.path / "tarvosa.log");
  // The line naming the log file comes first. It is missing from the terminal, which shows only
  // warnings and above here.
  EXPECT_EQ(log, "Log file: " + (dir.path / "tarvosa.log").string() + "\nINIT. Start\nSplash: Login/Registration\n[warning] careful\n");
  EXPECT_EQ(terminal, "[warning] careful\n") << "a test's stderr is no colour terminal";
}

}  // namespace
