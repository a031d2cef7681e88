// Footprints that claim the same cell: the player's own building gives way on the server (demolished at
// once, or its construction stopped when that is refused); other players' overlaps and the buildings he
// captured are only logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/json_read.h"
#include "tests/world/city_network_fixture.h"

namespace {

using test::ScriptedTransport;

class ConflictRemovalTest : public test::CityNetworkTest {
 protected:
  // Two plots of different streets in one cell: A's right plot and B's left plot of the first segment, or
  // of the last one, where both are rent points.
  BuildPoint* OnA(bool rent = false) const { return a->GetBuildPoints()[rent ? 11 : 1]; }
  BuildPoint* OnB(bool rent = false) const { return b->GetBuildPoints()[rent ? 10 : 0]; }
};

TEST_F(ConflictRemovalTest, TheFirstOfThePlayersOwnBuildingsInTheConflictIsRemovedOnTheServer) {
  ASSERT_EQ(OnA()->_cellKey(), OnB()->_cellKey());
  struct Case {
    const char* label;
    // owners of the first and the second building placed, on (first point, second point)
    const char* firstOwner;
    bool firstOnA;
    const char* secondOwner;
    std::vector<std::string> destroyed;
    bool onRentPoints = false;
  };
  const std::vector<Case> cases{
      {"the player's building is the one already standing", "A", true, "B", {"/build/first/destroy"}},
      {"the player's building is the one arriving", "B", false, "A", {"/build/second/destroy"}},
      {"two other players' buildings", "C", true, "B", {}},
      {"a building the player captured on another street", "A", false, "C", {}},
      {"the player's building on another street's rent point", "A", false, "B", {"/build/first/destroy"}, true},
  };
  for (const Case& c : cases) {
    HouseCell::ClearRegistry();
    BuildsController::GameStarted();
    for (bool rent : {false, true})
      for (BuildPoint* p : {OnA(rent), OnB(rent)}) p->RemoveBuild();
    ScriptedTransport server;
    server.Answer("/build/first/destroy", ScriptedTransport::Ok());
    server.Answer("/build/second/destroy", ScriptedTransport::Ok());
    eng::LogCapture log;
    BuildPoint* first = c.firstOnA ? OnA(c.onRentPoints) : OnB(c.onRentPoints);
    BuildPoint* second = c.firstOnA ? OnB(c.onRentPoints) : OnA(c.onRentPoints);
    ASSERT_EQ(first->_cellKey(), second->_cellKey()) << c.label;
    BuildsController::UpdateBuild(Record("first", c.firstOwner, first));
    BuildsController::UpdateBuild(Record("second", c.secondOwner, second));
    Frames(3);

    EXPECT_TRUE(log.Contains("Catch conflict")) << c.label;
    EXPECT_TRUE(log.Contains("Conflict dont resolved.")) << c.label;
    std::vector<std::string> sent;
    for (const auto& request : server.Requests())
      if (request.path != "/build/order/list") sent.push_back(request.path);
    EXPECT_EQ(sent, c.destroyed) << c.label;
    if (c.destroyed.empty()) {
      EXPECT_TRUE(log.Contains("Conflict dont have client buildings...")) << c.label;
      continue;
    }
    const std::string id = c.destroyed[0].substr(7, c.destroyed[0].size() - 15);
    EXPECT_TRUE(log.Contains("Destroying conflict building " + id)) << c.label;
    EXPECT_TRUE(log.Contains("Destroying " + id + " successful")) << c.label;
    auto body = eng::json::Parse(server.RequestsTo(c.destroyed[0])[0].body).value_or(eng::json::Document());
    EXPECT_EQ(body["momentum"], true) << c.label;
    EXPECT_EQ(body["token"], "secret-token") << c.label;
  }
}

TEST_F(ConflictRemovalTest, ARefusedDemolitionStopsTheConstructionInstead) {
  _server.Answer("/build/mine/destroy", ScriptedTransport::Error("The build is under construction: cancel it instead"));
  _server.Answer("/build/mine/cancel", ScriptedTransport::Ok());
  int destroyAccepted = 0;
  auto id = BuildController::OnBuildDestroyResponseGetted.Add([&] { ++destroyAccepted; });
  eng::LogCapture log;
  BuildsController::UpdateBuild(Record("mine", "A", OnA()));
  BuildsController::UpdateBuild(Record("theirs", "B", OnB()));
  Frames(4);
  BuildController::OnBuildDestroyResponseGetted.Remove(id);

  EXPECT_EQ(_server.RequestsTo("/build/mine/destroy").size(), 1u);
  EXPECT_EQ(_server.RequestsTo("/build/mine/cancel").size(), 1u);
  EXPECT_TRUE(log.Contains("Destroying mine Failed, try to CancelBuilding"));
  EXPECT_TRUE(log.Contains("CancelBuilding mine successful"));
  EXPECT_TRUE(log.Contains("After cancel: "));
  EXPECT_EQ(destroyAccepted, 0);
  EXPECT_TRUE(_server.RequestsTo("/build/theirs/destroy").empty());
}

}  // namespace
