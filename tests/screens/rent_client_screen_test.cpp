// The rent client screen, its request and the rent notices: the three looks, a type the catalogue lacks,
// the request with the screen filled again once the server stored it, a reply after the screen closed, and
// the acceptance and removal notices.
#include <string>
#include <vector>

#include "engine/json/json_read.h"
#include "engine/ui/rect_transform.h"
#include "screens/rent_client_congratulation.h"
#include "screens/rent_client_deconstruction.h"
#include "screens/rent_request_unit_client.h"
#include "screens/second_expanded_rent_client.h"
#include "tests/screens/rent_screens_fixture.h"

namespace {

using eng::ui::UiDriver;
using test::ScriptedTransport;

// Checks how a client asks for a rent building on another player's street and learns the outcome.
// The screen needs the street's rent price first; with one, it asks for the order list and shows
// either the building types on offer or the client's own pending request. Sending a request
// switches the buttons off until the reply, after which the screen fills again from a new order
// list. The acceptance and removal notices are pop-ups of their own and are filled through
// FeatureWindows.
class RentClientScreenTest : public test::RentScreensTest {
 protected:
  SecondExpandedRentClient* OpenClient() {
    return OpenMain<SecondExpandedRentClient>("ExpandedRentClient", &FeatureWindows::InitRentClient, TheirRentPoint());
  }
  static std::vector<std::string> Names(const SecondExpandedRentClient* screen) {
    std::vector<std::string> names;
    for (const auto& row : screen->Units()) names.push_back(row->_buildingname->text());
    return names;
  }
};

TEST_F(RentClientScreenTest, TheScreenOffersTheTypesOrShowsThePendingRequestOrTheMissingPrice) {
  const auto& ids = rent_building_types::Ids();
  struct Case {
    const char* label;
    bool priced;
    std::vector<std::string> owners, typeIds;
    bool dropType;  // the catalogue lacks the second listed type
    size_t rows;
    float width;
    bool hint, buttons;
  };
  // Owners and type ids pair up by index. An order by C, another client, leaves all 14 types on
  // offer, while A's, the player's own, leaves just its type. A row is 400 wide, so 14 rows give
  // 5600 and 13 give 5200. The case that removes a type stands last because the loop does not put
  // it back.
  const std::vector<Case> cases{
      {"no request", true, {"C"}, {ids[1]}, false, 14, 5600, true, true},
      {"a pending request", true, {"C", "A"}, {ids[1], ids[5]}, false, 1, 400, false, false},
      {"no price", false, {}, {}, false, 0, 0, false, false},
      {"a type the catalogue lacks", true, {}, {}, true, 13, 5200, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.dropType) BuildsCatalogController::AllBuilds.Remove(ids[1]);
    AnswerStreets(std::nullopt, c.priced ? std::optional<int>(40) : std::nullopt);
    AnswerOrders(c.owners, c.typeIds);
    // Requests add up over the cases, so the count is taken before opening. Without a price the
    // order list is not asked for at all.
    const size_t listed = _server.RequestsTo("/build/order/list").size();
    SecondExpandedRentClient* screen = OpenClient();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Active(screen->_nanRenta), !c.priced);
    EXPECT_EQ(Active(screen->_rentaPriceContainer), c.priced);
    EXPECT_EQ(Active(screen->_listContainer), c.priced);
    EXPECT_EQ(_server.RequestsTo("/build/order/list").size(), listed + (c.priced ? 1 : 0));
    EXPECT_EQ(Active(screen->_hereUCanBuild), c.hint);
    ASSERT_EQ(screen->Units().size(), c.rows);
    if (c.priced) {
      EXPECT_EQ(screen->_currentRentaText->text(), "40 <sprite=7>");
      EXPECT_FLOAT_EQ(screen->_unitsParent->rect().width, c.width);
    }
    for (const auto& row : screen->Units()) {
      EXPECT_EQ(row->ApplyButton()->gameObject()->activeSelf(), c.buttons);
      EXPECT_EQ(row->_inProcessLabel->activeSelf(), !c.buttons);
    }
    if (c.rows == 1) {
      EXPECT_EQ(Names(screen), std::vector<std::string>{"Rent Type 5"});
    }
    // With ids[1] gone from the catalogue the list closes the gap: row 1 is now type 2, with its
    // price of 102.
    if (c.rows == 13) {
      EXPECT_EQ(Names(screen)[0], "Rent Type 0");
      EXPECT_EQ(Names(screen)[1], "Rent Type 2");
      EXPECT_EQ(screen->Units()[1]->_buttonText->text(), "102 <sprite=4>");
    }
    MainLayerController::ShowWindow("MainHUD");
    Frames(60);
  }
}

TEST_F(RentClientScreenTest, ARequestIsSentOnceAndTheScreenShowsItPendingWhenTheServerStoredIt) {
  const auto& ids = rent_building_types::Ids();
  AnswerStreets(std::nullopt, 40);
  // This empty list serves the opening. The next one, holding A's order, stands for what the
  // server returns once it has stored the request.
  AnswerOrders({}, {});
  AnswerOrders({"A"}, {ids[2]});
  _server.Answer("/build/create", ScriptedTransport::Ok("{}", 1000, 20));
  SecondExpandedRentClient* screen = OpenClient();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->Units().size(), 14u);
  RentRequestUnitClient* row = screen->Units()[2].get();
  ASSERT_TRUE(UiDriver::Click(row->ApplyButton()->gameObject()));
  Frames(2);
  // The buttons of all rows go off, not just the tapped one, so a second type cannot be ordered
  // while the first request is under way.
  for (const auto& other : screen->Units()) EXPECT_FALSE(other->ApplyButton()->interactable()) << "off while it is sent";
  EXPECT_EQ(screen->Units().size(), 14u) << "no refill before the reply";
  UiDriver::Click(screen->Units()[4]->ApplyButton()->gameObject());  // switched off: sends nothing
  Frames(80);
  const auto sent = _server.RequestsTo("/build/create");
  ASSERT_EQ(sent.size(), 1u);
  // A body that does not parse becomes an empty document, so the checks below fail instead of
  // reading a missing value.
  auto body = eng::json::Parse(sent[0].body).value_or(eng::json::Document());
  EXPECT_EQ(body["streetId"], "sB");
  EXPECT_EQ(body["typeId"], ids[2]);
  EXPECT_EQ(body["position"]["x"], 1);
  EXPECT_EQ(body["position"]["y"], 10);
  // The screen is looked up again because the refill may have come with a new window, which would
  // leave the old pointer dangling.
  SecondExpandedRentClient* again = SecondExpandedRentClient::Instance.get();
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->Units().size(), 1u);
  EXPECT_EQ(Names(again), std::vector<std::string>{"Rent Type 2"});
  EXPECT_FALSE(Active(again->_hereUCanBuild));
}

TEST_F(RentClientScreenTest, AReplyAfterTheScreenClosedOpensNothing) {
  AnswerStreets(std::nullopt, 40);
  AnswerOrders({}, {});
  _server.Answer("/build/create", ScriptedTransport::Ok("{}", 1000, 30));
  SecondExpandedRentClient* screen = OpenClient();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(UiDriver::Click(screen->Units()[0]->ApplyButton()->gameObject()));
  // The screen closes right after the tap, well before the reply due in 30 frames, and that reply
  // must not open it again. The single request counted below shows that the tap did send one.
  MainLayerController::ShowWindow("MainHUD");
  Frames(90);
  EXPECT_EQ(_server.RequestsTo("/build/create").size(), 1u);
  EXPECT_EQ(SecondExpandedRentClient::Instance.get(), nullptr);
  EXPECT_EQ(Count<SecondExpandedRentClient>(), 0u);
}

TEST_F(RentClientScreenTest, TheNoticesNameTheOwnerAndTheBuilding) {
  Build lease = Record("l1", "B", 10);
  // The building stands on B's street but belongs to A, so the two owners differ and the notice
  // must ask for the street's. The check on the rent point makes sure it finds this lease before
  // the notice relies on it.
  lease.owner = "A";
  lease.typeId = rent_building_types::Ids()[4];
  BuildsController::UpdateBuild(lease);
  ASSERT_EQ(TheirRentPoint()->GetBuildInstanceItemId(false), "l1");

  PopUpLayerController::ShowWindow("RentClientCongratulation", [point = TheirRentPoint()](AbstractWindow* window) {
    FeatureWindows::Current().InitRentCongratulation(window, point);
  });
  Frames(60);
  auto* accepted = AbstractWindow::GetWindowByType<RentClientCongratulation>();
  ASSERT_NE(accepted, nullptr);
  EXPECT_EQ(accepted->_buildName->text(), "Rent Type 4");
  // The opening brackets and the ampersand of the owner's name are escaped; the closing brackets
  // stay as they are.
  EXPECT_EQ(accepted->_rentOwnerName->text(), "&lt;i>Don&lt;/i> &amp; Co let you the plot: your building goes up.");
  const auto asked = _server.RequestsTo("/user/info");
  ASSERT_FALSE(asked.empty());
  EXPECT_NE(asked.back().body.find(R"("B")"), std::string::npos) << "the street owner's info";
  ASSERT_TRUE(UiDriver::Click(accepted->_hide->gameObject()));
  Frames(60);
  EXPECT_EQ(Count<RentClientCongratulation>(), 0u);

  // This notice is filled from a type id alone, without a rent point, so its text names the
  // building but not the owner.
  PopUpLayerController::ShowWindow("RentClientDeconstruction", [](AbstractWindow* window) {
    FeatureWindows::Current().InitRentDeconstruction(window, rent_building_types::Ids()[4]);
  });
  Frames(60);
  auto* removed = AbstractWindow::GetWindowByType<RentClientDeconstruction>();
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->_buildName->text(), "The street owner removed your Rent Type 4 from his plot.");
  ASSERT_TRUE(UiDriver::Click(removed->_hide->gameObject()));
  Frames(60);
  EXPECT_EQ(Count<RentClientDeconstruction>(), 0u);
}

}  // namespace
