#pragma once
// The admin program as its command starts it, against the suite's local game server and its admin account.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/http/web_request.h"
#include "tests/support/game_server_fixture.h"

namespace test {

inline const std::string kAdminLogin = "e2e-admin";
inline const std::string& AdminPassword() {
  static const std::string password = "pw-" + std::to_string(std::random_device()()) + std::to_string(std::random_device()());
  return password;
}

// Taps and typing of the designer, one entry after another: each waits gap frames after the one before.
class DesignerScript {
 public:
  DesignerScript& Click(const std::string& target, int gap = 3) { return Add(gap, "Click=" + target); }
  DesignerScript& Type(const std::string& text, int gap = 2) { return Add(gap, "Type=" + text); }
  // Backspace pressed count times.
  DesignerScript& Erase(int count, int gap = 2) { return Add(gap, "Erase=" + std::to_string(count)); }
  // Taps the field's box, empties it and types text.
  DesignerScript& Replace(const std::string& field, const std::string& text) {
    return Click(field).Erase(12).Type(text);
  }
  DesignerScript& Wait(int frames) {
    _frame += frames;
    return *this;
  }
  std::string Text() const { return _text.str(); }
  int Frames() const { return _frame; }

 private:
  DesignerScript& Add(int gap, const std::string& action) {
    _frame += gap;
    _text << _frame << ":" << action << ";";
    return *this;
  }
  int _frame = 0;
  std::ostringstream _text;
};

class AdminProgramTest : public GameServerTest {
 protected:
  static void StartAdminServer(const std::vector<std::string>& extraArgs = {}) {
    setenv("DEVSERVER_ADMIN_LOGIN", kAdminLogin.c_str(), 1);
    setenv("DEVSERVER_ADMIN_PASSWORD", AdminPassword().c_str(), 1);
    StartServer(extraArgs);
    unsetenv("DEVSERVER_ADMIN_LOGIN");
    unsetenv("DEVSERVER_ADMIN_PASSWORD");
  }

  // Runs the admin program to its end in a data folder of its own; its log file's text.
  static std::string RunAdminProgram(int frames, const std::string& script) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / ("admin-e2e-" + std::to_string(std::random_device()()));
    fs::create_directories(dir);
    std::ostringstream command;
    command << "XDG_DATA_HOME='" << dir.string() << "' TARVOSA_ADMIN_LOGIN='" << kAdminLogin
            << "' TARVOSA_ADMIN_PASSWORD='" << AdminPassword() << "' TARVOSA_ADMIN_HOST='" << Server().Address()
            << "' DISPLAY= '" << TARVOSA_ADMIN_PROGRAM << "' --frames " << frames
            << " --set 'admin.script=" << script << "' >'" << (dir / "out.txt").string() << "' 2>&1";
    EXPECT_EQ(std::system(command.str().c_str()), 0) << command.str();
    std::ifstream log(dir / "tarvosa" / "tarvosa.log");
    std::string text(std::istreambuf_iterator<char>(log), {});
    fs::remove_all(dir);
    return text;
  }

  static std::string Post(const std::string& path, const std::string& body) {
    eng::WebRequest request(eng::WebRequest::Method::Post, Server().Address() + path, body,
                            {{"Content-Type", "application/json"}});
    request.Send();
    EXPECT_TRUE(RunUntil([&] { return request.isDone(); }));
    return request.Body();
  }
};

}  // namespace test
