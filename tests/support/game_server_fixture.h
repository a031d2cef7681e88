#pragma once
// Fixture of the end-to-end tests: one local game server per test suite, reset before every test, with the
// client's API address pointed at it; frames run in real time so that HTTP replies arrive.
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/settings.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_server.h"

namespace test {

class GameServerTest : public eng::testing::EngineTest {
 protected:
  static void SetUpTestSuite() { StartServer(); }
  // A suite whose server needs arguments ("--seed", DIR) calls this from its own SetUpTestSuite.
  // A server that does not start fails every test of the suite (an exception here would only skip them).
  static void StartServer(const std::vector<std::string>& extraArgs = {}) {
    _server.reset();
    _startError.clear();
    try {
      _server = std::make_unique<GameServer>(extraArgs);
    } catch (const std::exception& e) {
      _startError = e.what();
    }
  }
  static void TearDownTestSuite() { _server.reset(); }
  // Kills the server at once (SIGKILL), as a crash would; StartServer brings a new one up.
  static void KillServer() { _server.reset(); }

  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(_server) << "the local game server did not start: " << _startError;
    _server->Reset(GrantsLoginRewards());
    eng::Settings::Set("server.api", _server->Address());
  }
  void TearDown() override {
    eng::Settings::Unset("server.api");
    EngineTest::TearDown();
  }

  // Frames at the wall clock's pace, for waits on the server's real seconds: the client's estimate of the
  // server time follows the frames, which RunUntil's fixed steps let run ahead or behind.
  static bool RunRealTime(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    auto last = std::chrono::steady_clock::now();
    while (!done()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      const auto now = std::chrono::steady_clock::now();
      if (now > deadline) return false;
      eng::Engine::Frame(std::chrono::duration<double>(now - last).count());
      last = now;
    }
    return true;
  }

  static GameServer& Server() { return *_server; }
  // Whether sign-ins leave the day's login reward, whose chain the HUD's show opens over every screen; only
  // suites about the chain want it.
  virtual bool GrantsLoginRewards() const { return false; }

  // Runs engine frames of 1/60 s until done holds or the time is up.
  static bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      eng::Engine::Frame(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

 private:
  static inline std::unique_ptr<GameServer> _server;
  static inline std::string _startError;
};

}  // namespace test
