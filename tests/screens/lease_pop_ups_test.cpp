// The lease pop-ups and the contract window, opened by name as the scene would: the tenant's list in list
// order and its request, the owner's list and its accept, the incoming requests beside the owner screen, and
// the contract with its question before the contract ends.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/json_read.h"
#include "engine/ui/rect_transform.h"
#include "screens/lease_unit.h"
#include "screens/po_up_lease.h"
#include "screens/pop_up_lease_owner.h"
#include "screens/pop_up_rent_input_requests.h"
#include "screens/rent_contract.h"
#include "screens/rent_request_unit_owner.h"
#include "screens/second_expanded_rent_owner.h"
#include "tests/screens/rent_screens_fixture.h"

namespace {

using eng::ui::UiDriver;
using test::ScriptedTransport;

// Windows are opened by name and stay empty until the test calls their Init with a point or a
// screen, so each test has two steps: open, then fill.
class LeasePopUpsTest : public test::RentScreensTest {
 protected:
  // Works for windows that have a static Instance. The pointer is null if no window of that type
  // came up under the name, and it must not be used after the window has closed.
  template <class Window>
  static Window* OpenPopUp(const char* windowName) {
    PopUpLayerController::ShowWindow(windowName);
    Frames(60);
    return Window::Instance.get();
  }
  // Gives the building names in row order, so comparing the result checks the order and the number
  // of rows as well as the texts.
  static std::vector<std::string> Names(const std::vector<eng::Handle<LeaseUnit>>& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row->_buildNameTextArea->text());
    return names;
  }
};

TEST_F(LeasePopUpsTest, TheTenantsListShowsEveryTypeInListOrderAndItsButtonAsksForThePoint) {
  PoUpLease* list = OpenPopUp<PoUpLease>("PoUpLease");
  ASSERT_NE(list, nullptr);
  list->Init(TheirRentPoint());
  Frames(2);
  std::vector<std::string> expected;
  // The expected names are built from the list of type ids itself, so the test follows the list
  // when types are added as long as the names keep this pattern.
  for (size_t i = 0; i < rent_building_types::Ids().size(); ++i) expected.push_back("Rent Type " + std::to_string(i));
  EXPECT_EQ(Names(list->Units()), expected);
  EXPECT_EQ(list->Units()[3]->_costTextArea->text(), "Build for 103");
  _server.Answer("/build/create", ScriptedTransport::Ok());
  // Row 3 is pressed and not the first, so a button that ignores its row and sends the first type
  // would be found out by the typeId below.
  ASSERT_TRUE(UiDriver::Click(list->Units()[3]->_buyButton->gameObject()));
  Frames(3);
  const auto sent = _server.RequestsTo("/build/create");
  // Asserted, not just expected, because the next line reads the first element.
  ASSERT_EQ(sent.size(), 1u);
  auto body = eng::json::Parse(sent[0].body).value_or(eng::json::Document());
  EXPECT_EQ(body["streetId"], "sB");
  EXPECT_EQ(body["typeId"], rent_building_types::Ids()[3]);
  ASSERT_TRUE(UiDriver::Click(list->_hideButton->gameObject()));
  // The window is gone right after the click, with no frames in between.
  EXPECT_EQ(PoUpLease::Instance.get(), nullptr);
}

TEST_F(LeasePopUpsTest, TheOwnersListHasARowPerOrderThatAcceptsIt) {
  const auto& ids = rent_building_types::Ids();
  struct Case {
    std::vector<std::string> owners;
  };
  // No orders and two orders: the empty case checks that the list opens and reports "Orders: 0"
  // without a row to press.
  for (const Case& c : {Case{{}}, Case{{"B", "C"}}}) {
    SCOPED_TRACE(c.owners.size());
    // All orders are for the same type, ids[7], so both rows show "Rent Type 7" and differ only in
    // the order they accept.
    AnswerOrders(c.owners, std::vector<std::string>(c.owners.size(), ids[7]));
    // Starts before the list opens so that the lines written while it fills are caught. It lives
    // for one round, so a line from the first case cannot pass the check of the second.
    eng::LogCapture log;
    PopUpLeaseOwner* list = OpenPopUp<PopUpLeaseOwner>("PopUpLeaseOwner");
    ASSERT_NE(list, nullptr);
    list->Init(MyRentPoint());
    Frames(3);
    EXPECT_TRUE(log.Contains("Orders: " + std::to_string(c.owners.size())));
    ASSERT_EQ(list->Units().size(), c.owners.size());
    if (!c.owners.empty()) {
      EXPECT_EQ(Names(list->Units()), std::vector<std::string>(2, "Rent Type 7"));
      _server.Answer("/build/order/o1/apply", ScriptedTransport::Ok());
      // Order ids count from 0 like the rows, so the second row must apply o1.
      ASSERT_TRUE(UiDriver::Click(list->Units()[1]->_buyButton->gameObject()));
      Frames(3);
      EXPECT_EQ(_server.RequestsTo("/build/order/o1/apply").size(), 1u);
      EXPECT_TRUE(log.Contains("Rent success"));
    }
    // Closed with time to go before the next round, which opens the list again and reads Instance
    // anew.
    list->Hide();
    Frames(60);
  }
}

TEST_F(LeasePopUpsTest, TheIncomingRequestsBesideTheOwnerScreenCloseBothOnAnAccept) {
  const auto& ids = rent_building_types::Ids();
  AnswerStreets(70, std::nullopt);
  AnswerOrders({"B", "C", "D"}, {ids[0], ids[1], ids[2]});
  // The owner screen comes first because the requests window is given it in Init; that link is
  // what lets an accept close both.
  SecondExpandedRentOwner* screen =
      OpenMain<SecondExpandedRentOwner>("ExpandedRentOwner", &FeatureWindows::InitRentOwnerAsCatalog, MyRentPoint());
  ASSERT_NE(screen, nullptr);
  PopUpRentInputRequests* requests = OpenPopUp<PopUpRentInputRequests>("PopUpRentInputRequests");
  ASSERT_NE(requests, nullptr);
  requests->Init(screen);
  Frames(3);
  EXPECT_EQ(requests->_currentRentaText->text(), "Current Renta 70 <sprite=4>");
  ASSERT_EQ(requests->Units().size(), 3u);
  // The parent's height has to follow the number of rows, here three times the height of one.
  EXPECT_FLOAT_EQ(requests->_unitsParent->rect().height, requests->_defaultUnitScale * 3);
  _server.Answer("/build/order/o2/apply", ScriptedTransport::Ok());
  // The third row belongs to o2. After the accept both windows must be gone, not just the one that
  // was pressed.
  ASSERT_TRUE(UiDriver::Click(requests->Units()[2]->ApplyButton()->gameObject()));
  Frames(60);
  EXPECT_EQ(_server.RequestsTo("/build/order/o2/apply").size(), 1u);
  EXPECT_EQ(PopUpRentInputRequests::Instance.get(), nullptr);
  EXPECT_EQ(SecondExpandedRentOwner::Instance.get(), nullptr);
}

TEST_F(LeasePopUpsTest, TheContractShowsTheLeaseAndEndsItOnlyAfterYes) {
  AnswerStreets(std::nullopt, 40);
  // The contract reads the rent from the street data, so the scripted streets are fetched before
  // it opens; the 40 turns up in its rent text.
  StreetsController::UpdateStreets({}, {});
  Frames(3);
  Build lease = Record("l1", "B", 10);
  // Owner and type are set before UpdateBuild so that the world receives the finished lease: type
  // ids[6] is the "Rent Type 6" that the contract shows.
  lease.owner = "A";
  lease.typeId = rent_building_types::Ids()[6];
  BuildsController::UpdateBuild(lease);
  _server.Answer("/build/l1/destroy", ScriptedTransport::Ok());
  // "No" has to come first: the lease must still be there for "Yes", and the destroy requests add
  // up over both rounds, from 0 to 1.
  for (const char* answer : {"No", "Yes"}) {
    SCOPED_TRACE(answer);
    MainLayerController::ShowWindow("RentContract");
    Frames(60);
    RentContract* contract = RentContract::Instance.get();
    ASSERT_NE(contract, nullptr);
    contract->Init(TheirRentPoint());
    Frames(3);
    EXPECT_EQ(contract->_buildName->text(), "Rent Type 6");
    EXPECT_EQ(contract->_rentText->text(), "<sprite=7> 40 / d");
    // The owner's name contains markup. "<" and "&" are replaced and ">" stays, which is enough to
    // have the tag shown as text.
    EXPECT_EQ(contract->_ownerName->text(), "&lt;i>Don&lt;/i> &amp; Co");
    ASSERT_TRUE(UiDriver::Click(contract->_breakContractButton->gameObject()));
    Frames(30);
    // The break button only asks. Nothing is sent until the question is answered.
    ASSERT_EQ(OpenDialogs(), 1);
    ASSERT_TRUE(PressDialog(answer));
    Frames(60);
    const bool yes = std::string(answer) == "Yes";
    EXPECT_EQ(_server.RequestsTo("/build/l1/destroy").size(), yes ? 1u : 0u);
    // After "No" the contract stays open; after "Yes" it closes.
    EXPECT_EQ(RentContract::Instance.get() == nullptr, yes);
  }
}

}  // namespace
