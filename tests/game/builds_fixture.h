/*
 * Turns the side effects of a building merge into lines of text in one journal, so that a test can
 * compare what happened and in which order. JournalPoints writes the calls made to build points,
 * and BuildsTest subscribes to the building events and writes them into the same vector. SetUp
 * installs the points and the subscriptions, and TearDown takes both away before the fixture's
 * members are destroyed.
 */
#pragma once
// Building merge and realtime channel tests: a signed-in player "u1" of region "r1", a realtime channel
// component whose socket never connects (or connects to _socketUrl), and build points that write what they are asked into a journal
// shared with the building events.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "game/build_point_access.h"
#include "game/builds_controller.h"
#include "game/web_socket_controller.h"
#include "tests/account/account_fixture.h"

namespace test {

class JournalPoints : public BuildPointAccess {
 public:
  explicit JournalPoints(std::vector<std::string>& journal) : _journal(journal) {}
  void RemoveBuildAt(const std::string& owner, int x, int y) override {
    _journal.push_back("removeAt " + owner + " " + std::to_string(x) + " " + std::to_string(y));
  }
  void RemoveBuildOf(const std::string& buildId) override { _journal.push_back("removeOf " + buildId); }
  void ShowDwellersDeltaEffect(const std::string& buildId, bool income) override {
    _journal.push_back("dwellers " + buildId + (income ? " in" : " out"));
  }
  void ShowTranslatePerkEffect(const std::string& buildId, const std::string& opponent, const std::string& perk,
                               bool sale) override {
    _journal.push_back("transfer " + buildId + " " + opponent + " " + perk + (sale ? " sale" : " buy"));
  }

 private:
  // A reference, so that calls and events share one sequence; the vector has to outlive this
  // object.
  std::vector<std::string>& _journal;
};

class BuildsTest : public AccountTest {
 protected:
  void SetUp() override {
    // The socket settings are written before the component is created below, so that it starts
    // with them. Without a _socketUrl the address is only a filler, as auto_connect is "false".
    eng::Settings::Set("socket.auto_connect", _socketUrl.empty() ? "false" : "true");
    eng::Settings::Set("socket.reconnect_delay", "0.2");
    eng::Settings::Set("server.socket",
                       _socketUrl.empty() ? "ws://127.0.0.1:9/socket.io/?EIO=3&transport=websocket" : _socketUrl);
    AccountTest::SetUp();
    LoginController::LoginResponse.data._id = "u1";
    LoginController::LoginResponse.data.token = "secret-token";
    LoginController::LoginResponse.data.regionId = "r1";
    // Comes before the subscriptions, so nothing raised by this reset can end up in the journal.
    BuildsController::GameStarted();
    _socket = eng::GameObject::Create("WebSocket")->AddComponent<WebSocketController>();
    // Install hands back the points used until now, which TearDown puts back.
    _previousPoints = BuildPointAccess::Install(&_points);
    Journal(BuildsController::OnBuildChanged, [this](std::string id) { _journal.push_back("changed " + id); });
    Journal(BuildsController::OnPerkProduced, [this](std::string id) { _journal.push_back("produced " + id); });
    Journal(BuildsController::OnBuildTranslate, [this](BuildsController::Build old, BuildsController::Build now) {
      _journal.push_back("translate " + old.owner.Text() + ">" + now.owner.Text());
    });
    Journal(BuildsController::OnRaidAttack, [this](BuildsController::Build build, BuildsController::RaidOrder raid) {
      _journal.push_back("raid " + build._id.Text() + " " + raid._id.Text());
    });
  }
  void TearDown() override {
    // The handlers capture this fixture, so they must be gone before it is; the events are static
    // and would go on calling them.
    for (auto& remove : _unsubscribe) remove();
    BuildPointAccess::Install(_previousPoints);
    BuildsController::GameStarted();
    AccountTest::TearDown();
    eng::Settings::Unset("socket.auto_connect");
    eng::Settings::Unset("socket.reconnect_delay");
    eng::Settings::Unset("server.socket");
  }

  // Adds a handler and keeps the matching removal. The event is captured by reference and must
  // outlive the fixture, as the static events of BuildsController do.
  template <class Event, class Fn>
  void Journal(Event& event, Fn fn) {
    auto id = event.Add(fn);
    _unsubscribe.push_back([&event, id] { event.Remove(id); });
  }

  // A building record from JSON fields.
  static BuildsController::Build Record(const std::string& json) {
    // A field that does not fit fails the test but does not end it, so the record is returned
    // either way.
    BuildsController::Build build;
    EXPECT_TRUE(eng::json::Read(json, build).clean) << json;
    return build;
  }

  // A fixture that sets this before SetUp gets a socket that connects there.
  std::string _socketUrl;
  WebSocketController* _socket = nullptr;
  std::vector<std::string> _journal;
  // Declared after _journal, which it refers to, so it is built later and destroyed earlier.
  JournalPoints _points{_journal};
  BuildPointAccess* _previousPoints = nullptr;
  std::vector<std::function<void()>> _unsubscribe;
};

}  // namespace test
