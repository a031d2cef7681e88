// Rent points: the indicator on an empty rent point with its price, the rent rule that sets its marker kind,
// and the changes of price, orders, buildings and level that run the rule again.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene3d/text_mesh.h"
#include "game/web_socket_controller.h"
#include "tests/world/city_network_fixture.h"
#include "world/building_marker.h"
#include "world/city_layout.h"

namespace {

using test::ScriptedTransport;
using Kind = BuildingMarker::ActualType;

// Drives the rent rule through CheckForRents and through events, then reads the marker kind and
// the label's text from the indicator. Prices come from the shared streets response, while orders
// come from a scripted server reply, so a rule that needs orders finishes some frames later.
// Writing a price into the response raises no event, which is why tests call the rule themselves
// after SetPrice. The number of order requests shows whether the rule ran and how far it got.
class RentPointsTest : public test::CityNetworkTest {
 protected:
  // Adds an entry with x fixed at 1 and does not replace an older one for the same point.
  // SetPrice("A", 10, 120) appends rent 120 at position 1, 10 to the street of "A".
  static void SetPrice(const std::string& owner, int y, int rent) {
    for (auto& street : StreetsController::StreetsResponse.data.streets)
      if (street.owner.Text() == owner) street.points.push_back({rent, "pt" + std::to_string(y), 1, y});
  }
  // Builds the reply body by hand, with a comma before each order but the first. Orders({"B"})
  // gives one order with the id "o_B" and a total of 1; an empty list gives no orders and a total
  // of 0.
  static std::string Orders(const std::vector<std::string>& owners) {
    std::string list;
    for (const std::string& owner : owners)
      list += (list.empty() ? "" : ",") + std::string(R"({"_id":"o_)") + owner + R"(","owner":")" + owner + R"(","typeId":"kiosk"})";
    return R"({"orders":[)" + list + R"(],"total":)" + std::to_string(owners.size()) + "}";
  }
  static BuildingMarker* RentMarker(const BuildPoint* point) {
    return point->GetRentObject() ? point->GetRentObject()->GetComponentInChildren<BuildingMarker>(true) : nullptr;
  }
  // Unlike RentMarker(), this needs the indicator to exist.
  static std::string Label(const BuildPoint* point) {
    return point->GetRentObject()->GetComponentInChildren<eng::TextMesh>(true)->text();
  }
};

TEST_F(RentPointsTest, OnlyTheAuthoredRentPointsShowAnIndicatorAndItsPrice) {
  for (StreetPoint* slot : {a, b})
    for (int i = 0; i < slot->BuildPointCount; ++i) {
      BuildPoint* point = slot->GetBuildPoints()[static_cast<size_t>(i)];
      // Indices from 10 up are rent points; these are protected too, and the lower ones have no
      // indicator.
      const bool rent = i >= 10;
      EXPECT_EQ(point->IsRent(), rent) << i;
      EXPECT_EQ(point->IsProtected(), rent) << i;
      EXPECT_EQ(point->TutorialPlaceble(), i < 2 * CityLayout::TutorialSegments) << i;
      ASSERT_EQ(point->GetRentObject() != nullptr, rent) << i;
      if (rent) {
        EXPECT_EQ(point->GetRentObject()->transform()->parent(), point->transform());
      }
    }
  BuildPoint* point = a->GetBuildPoints()[10];
  // SetPrice addresses a point by its y, so the test first makes sure that index 10 also has y 10.
  ASSERT_EQ(point->CrutchYCoord(), 10);
  point->CheckForRents();
  EXPECT_EQ(Label(point), "For rent");
  SetPrice("A", 10, 120);
  point->CheckForRents();
  EXPECT_EQ(Label(point), "For rent\n120 <sprite=4>");
}

// The rows show the order of the checks. Level 2 blocks even a priced point, and an own point
// without a price stops before the server is asked. On another's point the orders are requested
// even without a price, and an order by "A" himself takes the marker away.
TEST_F(RentPointsTest, TheRentRuleSetsTheKindFromPermissionPriceAndOrders) {
  struct Case {
    const char* label;
    int level;
    bool ownPoint;
    std::optional<int> price;
    std::vector<std::string> orderOwners;
    Kind kind;
    bool ordersAsked;
    bool action;
  };
  const std::vector<Case> cases{
      {"rent not unlocked", 2, true, 50, {}, Kind::Blocked, false, true},
      {"own point without a price", 3, true, std::nullopt, {}, Kind::NoRentalPriceMarker, false, true},
      {"own point, price, no orders", 3, true, 50, {}, Kind::None, true, false},
      {"own point with two orders", 3, true, 50, {"B", "C"}, Kind::RentRequestMarker, true, true},
      {"another's point the player may rent", 3, false, 50, {"C"}, Kind::RentAvailableMarker, true, true},
      {"another's point the player asked for", 3, false, 50, {"C", "A"}, Kind::None, true, false},
      {"another's point without a price", 3, false, std::nullopt, {}, Kind::None, true, false},
  };
  for (const Case& c : cases) {
    // A transport for each row starts the request count at zero.
    ScriptedTransport server;
    server.Answer("/build/order/list", ScriptedTransport::Ok(Orders(c.orderOwners)));
    // Prices live in the shared response, so those of the previous row would otherwise still
    // apply.
    for (auto& street : StreetsController::StreetsResponse.data.streets) street.points.clear();
    LoginController::LoginResponse.data.level = c.level;
    BuildPoint* point = (c.ownPoint ? a : b)->GetBuildPoints()[10];
    if (c.price) SetPrice(c.ownPoint ? "A" : "B", 10, *c.price);
    BuildingMarker* marker = RentMarker(point);
    ASSERT_NE(marker, nullptr) << c.label;
    // No row expects the Building kind, so a rule that leaves the marker untouched cannot pass
    // unnoticed.
    marker->SetActualType(Kind::Building);
    marker->SetDefaultAction(nullptr);

    point->CheckForRents();
    // The orders arrive through the transport, so the kind is read only after a few frames.
    Frames(3);
    EXPECT_EQ(marker->GetActualType(), c.kind) << c.label;
    EXPECT_EQ(static_cast<bool>(marker->GetDefaultAction()), c.action) << c.label;
    const auto asked = server.RequestsTo("/build/order/list");
    // Has to stop the test on a wrong count, because the first request is read below.
    ASSERT_EQ(asked.size(), c.ordersAsked ? 1u : 0u) << c.label;
    if (c.ordersAsked) {
      auto body = eng::json::Parse(asked[0].body).value_or(eng::json::Document());
      EXPECT_EQ(body["streetId"], c.ownPoint ? "sA" : "sB") << c.label;
      EXPECT_EQ(body["position"]["x"], 1) << c.label;
      EXPECT_EQ(body["position"]["y"], 10) << c.label;
    }
  }
}

TEST_F(RentPointsTest, ABuildingTakesTheIndicatorAndItsRemovalBringsItBackWithTheRule) {
  BuildPoint* point = a->GetBuildPoints()[10];
  // The handle turns false once the indicator is destroyed, where a plain pointer would dangle.
  eng::Handle<eng::GameObject> indicator(point->GetRentObject());
  BuildsController::UpdateBuild(Record("r1", "B", point));
  ASSERT_NE(point->GetBuildedBuild(), nullptr);
  EXPECT_FALSE(indicator);
  EXPECT_EQ(point->GetRentObject(), nullptr);

  // The new indicator and its kind are checked without a frame in between, so the removal itself
  // must create it and run the rule.
  point->RemoveBuild();
  ASSERT_NE(point->GetRentObject(), nullptr);
  EXPECT_EQ(RentMarker(point)->GetActualType(), Kind::NoRentalPriceMarker);
  EXPECT_EQ(Label(point), "For rent");
}

TEST_F(RentPointsTest, APushedPriceChangeOrOrderReachesOnlyItsPoint) {
  _server.Answer("/build/order/list", ScriptedTransport::Ok(Orders({"B"})));
  BuildPoint* mine = a->GetBuildPoints()[10];
  BuildPoint* theirs = b->GetBuildPoints()[10];
  Open(mine);
  Open(theirs);
  SetPrice("A", 10, 40);
  SetPrice("B", 10, 40);
  mine->CheckForRents();
  theirs->CheckForRents();
  Frames(3);
  // Both points have asked for their orders by now; the later counts are measured from this
  // number.
  const size_t asked = _server.RequestsTo("/build/order/list").size();

  // The new price goes through the controller, so no call of CheckForRents is needed. Just one
  // more request may follow, which shows that the point of "B" did not react.
  StreetsController::SetRentPrice("sA", 1, 10, 75);
  Frames(3);
  EXPECT_EQ(Label(mine), "For rent\n75 <sprite=4>");
  EXPECT_EQ(Label(theirs), "For rent\n40 <sprite=4>");
  EXPECT_EQ(RentMarker(mine)->GetActualType(), Kind::RentRequestMarker);
  EXPECT_EQ(_server.RequestsTo("/build/order/list").size(), asked + 1);

  WebSocketController::RentOrderEventResponse::OnOrderCreate.Raise("sB", 1, 10);
  Frames(3);
  EXPECT_EQ(_server.RequestsTo("/build/order/list").size(), asked + 2);
  EXPECT_EQ(RentMarker(theirs)->GetActualType(), Kind::RentAvailableMarker);
  // Another point of the same street concerns neither.
  WebSocketController::RentOrderEventResponse::OnOrderCreate.Raise("sB", 1, 9);
  // Position y 3 belongs to neither of the two points, nor does y 9 above, so the count stays at
  // two more than before.
  StreetsController::OnRentPointUpdate.Raise("sA", 1, 3);
  Frames(3);
  EXPECT_EQ(_server.RequestsTo("/build/order/list").size(), asked + 2);
}

TEST_F(RentPointsTest, ALevelChangeRunsTheRuleAgainAndAClosedPointDoesNotListen) {
  LoginController::LoginResponse.data.level = 2;
  BuildPoint* open = a->GetBuildPoints()[10];
  BuildPoint* closed = a->GetBuildPoints()[11];
  Open(open);
  closed->GetParentSegmentPoint()->gameObject()->SetActive(true);
  // The segment is active and only the point's own object is off, so the test isolates the point's
  // own state.
  closed->gameObject()->SetActive(false);
  open->CheckForRents();
  // A direct call still works on the closed point and marks it Blocked; the event below must then
  // leave that kind as it is.
  closed->CheckForRents();
  EXPECT_EQ(RentMarker(open)->GetActualType(), Kind::Blocked);

  LoginController::LoginResponse.data.level = 3;
  LoginController::OnLevelChanged.Raise();
  EXPECT_EQ(RentMarker(open)->GetActualType(), Kind::NoRentalPriceMarker);
  EXPECT_EQ(RentMarker(closed)->GetActualType(), Kind::Blocked);
}

TEST_F(RentPointsTest, AnOrdersReplyForAnIndicatorThatWentChangesNothing) {
  _server.Answer("/build/order/list", ScriptedTransport::Ok(Orders({"B"}), 1000, 3));
  SetPrice("A", 10, 40);
  BuildPoint* point = a->GetBuildPoints()[10];
  point->CheckForRents();
  // No frame has passed since the request, so its reply is still on the way when the building
  // removes the indicator.
  BuildsController::UpdateBuild(Record("r1", "B", point));
  Frames(6);
  // One request proves that the rule did ask before the indicator went, so the late reply is
  // really put to the test.
  EXPECT_EQ(_server.RequestsTo("/build/order/list").size(), 1u);
  EXPECT_EQ(point->GetRentObject(), nullptr);
}

}  // namespace
