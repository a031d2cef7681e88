// The client program started with a deep link on its command line, against the local game server.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/services/analytics_services.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/game_server_fixture.h"

namespace {

// The client runs as a separate process, so a test can judge it only by its exit status, its
// printed output and the files in its data directory.
class DeepLinkE2E : public test::GameServerTest {
 protected:
  // Runs the client headless for a few frames and returns what it printed.
  std::string RunClient(const std::string& arguments) {
    // Unsetting both display variables keeps the client headless on a desktop too. The arguments
    // are pasted in as shell text, so one string can carry several options, and 2>&1 is needed
    // because popen reads only standard output.
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " TARVOSA_CLIENT_BINARY " --frames 90 --set server.api=" +
                          Server().Address() + " --set data.dir=" + _dataDir.path.string() + " " + arguments + " 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
      // Called after reading to the end, since pclose waits for the client, which could block on a
      // full pipe. If popen fails, the status stays -1.
      _exitStatus = pclose(pipe);
    }
    return output;
  }
  std::string DataFile(const std::string& name) {
    // A missing file reads as an empty string, so the searches in it fail.
    std::ifstream file(_dataDir.path / name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  eng::TempDataDir _dataDir;
  int _exitStatus = -1;
};

TEST_F(DeepLinkE2E, LinkOnTheCommandLineIsLoggedAndSentAsItsAnalyticsEvent) {
  std::string output = RunClient("--deep-link tarvosa://invite/friend-42");
  EXPECT_EQ(_exitStatus, 0) << output;
  std::string log = output + DataFile("tarvosa.log");
  EXPECT_NE(log.find("Received dynamic link tarvosa://invite/friend-42"), std::string::npos) << log;
  std::string analytics = DataFile(AnalyticsServices::kLogFile);
  for (const char* service : {"primary", "app-event"})
    EXPECT_NE(analytics.find(std::string(R"("service":")") + service + R"(","event":"OnDynamicLink")"), std::string::npos)
        << analytics;
  // The closing quote in the pattern proves the cut after "fr".
  EXPECT_NE(analytics.find(R"("tarvosa://invite/fr")"), std::string::npos) << "the first 19 characters: " << analytics;
}

}  // namespace
