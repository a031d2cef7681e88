// The rent owner screen and its price pop-up: the price looks, the requests and their width, accepting,
// evicting after the question, the price input and what it sends, and one pop-up per press after a change.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/json_read.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "screens/pop_up_change_rent_price_dialog.h"
#include "screens/rent_request_unit_owner.h"
#include "screens/second_expanded_rent_owner.h"
#include "tests/screens/rent_screens_fixture.h"

namespace {

using eng::ui::UiDriver;
using test::ScriptedTransport;

// Drives the rent owner screen and its price pop-up with simulated taps against scripted server
// replies, then checks the widgets and the requests the server recorded. Replies have to be
// scripted before a window is opened or a button pressed, because the screens ask for them at that
// moment. Frames then run so that replies and window changes can finish. A window's Instance tells
// whether it is open, and recorded requests add up over a test, so the loops depend on earlier
// counts or on their order.
class RentOwnerScreenTest : public test::RentScreensTest {
 protected:
  // Opens the screen through the catalogue slot for plot 10 of A's street. The result is null if
  // no window came up, so callers assert it first.
  SecondExpandedRentOwner* OpenCatalog() {
    return OpenMain<SecondExpandedRentOwner>("ExpandedRentOwner", &FeatureWindows::InitRentOwnerAsCatalog, MyRentPoint());
  }
  // The click is only an EXPECT, so a failed press still returns whatever Instance holds, null
  // included. Callers must check the pointer.
  static PopUpChangeRentPriceDialog* PressChangePrice(SecondExpandedRentOwner* screen) {
    EXPECT_TRUE(UiDriver::Click(screen->GetChangeRentButton()->gameObject()));
    Frames(60);
    return PopUpChangeRentPriceDialog::Instance.get();
  }
  // Taps the input, clears it and types, as a player does.
  static void Type(PopUpChangeRentPriceDialog* dialog, const std::string& text) {
    // A failed ASSERT leaves only this helper, not the calling test, and it needs the void return
    // type.
    ASSERT_TRUE(UiDriver::Click(dialog->_textInput->gameObject()));
    while (!dialog->_textInput->text().empty()) dialog->_textInput->DeleteBackward();
    dialog->_textInput->TypeText(text);
    Frames(1);
  }
  // Collects the price of every request recorded so far in the test, and checks on the way that
  // each names the position x 1, y 10, which is the point the fixture prices.
  std::vector<long long> SentPrices() const {
    std::vector<long long> prices;
    for (const auto& sent : _server.RequestsTo("/street/sA/rentprice")) {
      // A body that is not JSON becomes an empty document, so an empty optional is never
      // dereferenced.
      auto body = eng::json::Parse(sent.body).value_or(eng::json::Document());
      EXPECT_EQ(body["position"]["x"], 1);
      EXPECT_EQ(body["position"]["y"], 10);
      prices.push_back(body["price"].get<long long>());
    }
    return prices;
  }
};

TEST_F(RentOwnerScreenTest, AnUnpricedPointAsksForAPriceAndAPricedOneOffersToChangeIt) {
  struct Case {
    std::optional<int> price;
    const char* shown;
    bool setLook;
    const char* input;
  };
  // Without a price the label shows dots and the pop-up proposes 100. With 250 the label gets the
  // glyph and the pop-up starts from 250.
  for (const Case& c : {Case{std::nullopt, "...", true, "100"}, Case{250, "250 <sprite=7>", false, "250"}}) {
    SCOPED_TRACE(c.shown);
    AnswerStreets(c.price, std::nullopt);
    AnswerOrders({}, {});
    SecondExpandedRentOwner* screen = OpenCatalog();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_currentRentText->text(), c.shown);
    EXPECT_EQ(Active(screen->_setPriceObject), c.setLook);
    EXPECT_EQ(Active(screen->_editPriceObject), !c.setLook);
    EXPECT_EQ(screen->GetChangeRentButton()->gameObject()->activeInHierarchy(), true);
    PopUpChangeRentPriceDialog* dialog = PressChangePrice(screen);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->_textInput->text(), c.input);
    // Leaves both windows, so the next case opens the screen anew and reads its own street reply.
    dialog->Hide();
    MainLayerController::ShowWindow("MainHUD");
    Frames(60);
  }
}

TEST_F(RentOwnerScreenTest, TheRequestsMakeOneRowEachAndAnAcceptSendsItsOrder) {
  const auto& ids = rent_building_types::Ids();
  struct Case {
    std::vector<std::string> owners;
    float width;
  };
  // No requests give a row parent of width 0, and three rows give 240, an average of 80 each.
  for (const Case& c : {Case{{}, 0}, Case{{"B", "C", "D"}, 240}}) {
    SCOPED_TRACE(c.owners.size());
    AnswerStreets(300, std::nullopt);
    // Every order names the type at index 3, which the fixture calls "Rent Type 3", the text
    // expected on the row.
    AnswerOrders(c.owners, std::vector<std::string>(c.owners.size(), ids[3]));
    // The capture has to exist before the screen opens, since the line with the order count is
    // logged while it fills.
    eng::LogCapture log;
    SecondExpandedRentOwner* screen = OpenCatalog();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(log.Contains("Orders: " + std::to_string(c.owners.size())));
    ASSERT_EQ(screen->Units().size(), c.owners.size());
    EXPECT_FLOAT_EQ(screen->_unitsParent->rect().width, c.width);
    EXPECT_EQ(Active(screen->_requestsContainer), !c.owners.empty());
    EXPECT_EQ(Active(screen->_noRequetsContainer), c.owners.empty());
    if (c.owners.empty()) continue;
    // The middle row belongs to order "o1", so an accept that always sent the first or last order
    // would be noticed.
    RentRequestUnitOwner* row = screen->Units()[1].get();
    EXPECT_EQ(row->_buildingname->text(), "Rent Type 3");
    // The scripted name holds italic tags and an ampersand. The opening brackets and the ampersand
    // are escaped and the closing brackets stay, so the tags show as text.
    EXPECT_EQ(row->_playerName->text(), "&lt;i>Don&lt;/i> &amp; Co") << "escaped markup";
    EXPECT_TRUE(Active(row->_catalogButtonImage));
    EXPECT_FALSE(Active(row->_activeButtonImage));
    _server.Answer("/build/order/o1/apply", ScriptedTransport::Ok());
    ASSERT_TRUE(UiDriver::Click(row->ApplyButton()->gameObject()));
    Frames(60);
    EXPECT_EQ(_server.RequestsTo("/build/order/o1/apply").size(), 1u);
    EXPECT_TRUE(log.Contains("Rent success"));
    EXPECT_EQ(SecondExpandedRentOwner::Instance.get(), nullptr) << "the accept leaves for the main HUD";
  }
}

TEST_F(RentOwnerScreenTest, AnEvictionAsksFirstAndOnlyYesPullsTheTenantsBuildingDown) {
  AnswerStreets(300, std::nullopt);
  // The record is made for A at place 10 and then given to B, which puts a tenant's building on
  // A's rent point.
  Build tenant = Record("t1", "A", 10);
  tenant.owner = "B";
  tenant.typeId = rent_building_types::Ids()[0];
  BuildsController::UpdateBuild(tenant);
  _server.Answer("/build/t1/destroy", ScriptedTransport::Ok());
  // "No" has to come first: the recorded requests add up, so the rounds expect 0 and then 1. After
  // a "Yes" the count could not be 0 again.
  for (const char* answer : {"No", "Yes"}) {
    SCOPED_TRACE(answer);
    SecondExpandedRentOwner* screen =
        OpenMain<SecondExpandedRentOwner>("ExpandedRentOwner", &FeatureWindows::InitRentOwnerAsActiveRequest, MyRentPoint());
    ASSERT_NE(screen, nullptr);
    // No orders are scripted in this test; the single row stands for the tenant's building stored
    // above.
    ASSERT_EQ(screen->Units().size(), 1u);
    // Asks for activeSelf, so each price button must be switched off itself and not just sit under
    // a hidden parent.
    for (const auto& button : screen->_changeRentButtons) EXPECT_FALSE(button->gameObject()->activeSelf());
    RentRequestUnitOwner* row = screen->Units()[0].get();
    EXPECT_EQ(row->_buildingname->text(), "Rent Type 0");
    EXPECT_TRUE(Active(row->_activeButtonImage));
    ASSERT_TRUE(UiDriver::Click(row->ApplyButton()->gameObject()));
    Frames(30);
    ASSERT_EQ(OpenDialogs(), 1);
    EXPECT_TRUE(_server.RequestsTo("/build/t1/destroy").empty()) << "nothing before the answer";
    ASSERT_TRUE(PressDialog(answer));
    Frames(60);
    EXPECT_EQ(_server.RequestsTo("/build/t1/destroy").size(), std::string(answer) == "Yes" ? 1u : 0u);
    MainLayerController::ShowWindow("MainHUD");
    Frames(60);
  }
}

TEST_F(RentOwnerScreenTest, ThePriceInputTakesDigitsUpTo10000AndSendsWhatItHolds) {
  struct Case {
    const char* typed;
    const char* held;  // the input's text the frame after
    std::optional<long long> sent;
  };
  // Digits above the limit are held at 10000, so "123456" sends 10000. The minus of "-5" is
  // dropped and 5 is sent. Letters leave the input empty, and an empty input sends nothing.
  const Case cases[] = {
      {"", "", std::nullopt},          {"100", "100", 100},     {"10000", "10000", 10000},
      {"123456", "10000", 10000},      {"-5", "5", 5},          {"abc", "", std::nullopt},
  };
  AnswerStreets(std::nullopt, std::nullopt);
  _server.Answer("/street/sA/rentprice", ScriptedTransport::Ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const size_t before = SentPrices().size();
    // Opens the pop-up directly, without the owner screen behind it, so only its own input and
    // request are tested.
    PopUpLayerController::ShowWindow(PopUpChangeRentPriceDialog::kWindowName, [point = MyRentPoint()] {
      PopUpChangeRentPriceDialog::Instance->Init(point);
    });
    Frames(60);
    PopUpChangeRentPriceDialog* dialog = PopUpChangeRentPriceDialog::Instance.get();
    ASSERT_NE(dialog, nullptr);
    Type(dialog, c.typed);
    EXPECT_EQ(dialog->_textInput->text(), c.held);
    ASSERT_TRUE(UiDriver::Click(dialog->GetSaveButton()->gameObject()));
    Frames(60);
    const std::vector<long long> sent = SentPrices();
    ASSERT_EQ(sent.size(), before + (c.sent ? 1 : 0));
    if (c.sent) {
      EXPECT_EQ(sent.back(), *c.sent);
    }
    EXPECT_EQ(PopUpChangeRentPriceDialog::Instance.get(), nullptr) << "closed either way";
    // Searches the objects themselves, which would also find a second copy that Instance does not
    // point to.
    EXPECT_EQ(Count<PopUpChangeRentPriceDialog>(), 0u);
  }
}

TEST_F(RentOwnerScreenTest, AfterAPriceChangeTheScreenIsFilledAgainAndOnePressOpensOnePopUp) {
  AnswerStreets(std::nullopt, std::nullopt);
  AnswerOrders({}, {});
  _server.Answer("/street/sA/rentprice", ScriptedTransport::Ok());
  SecondExpandedRentOwner* screen = OpenCatalog();
  ASSERT_NE(screen, nullptr);
  PopUpChangeRentPriceDialog* dialog = PressChangePrice(screen);
  ASSERT_NE(dialog, nullptr);
  Type(dialog, "300");
  // The first fill saw no price. The reply is swapped before saving, so that the refill after the
  // save reads 300.
  AnswerStreets(300, std::nullopt);
  const size_t listed = _server.RequestsTo("/build/order/list").size();
  ASSERT_TRUE(UiDriver::Click(dialog->GetSaveButton()->gameObject()));
  Frames(60);
  EXPECT_EQ(SentPrices(), std::vector<long long>{300});
  EXPECT_EQ(PopUpChangeRentPriceDialog::Instance.get(), nullptr);
  EXPECT_EQ(_server.RequestsTo("/build/order/list").size(), listed + 1) << "the screen was filled again";
  EXPECT_EQ(screen->_currentRentText->text(), "300 <sprite=7>");
  EXPECT_TRUE(Active(screen->_editPriceObject));

  // If the refill had added a second click listener to the button, this one press would open two
  // pop-ups. Instance shows just one of them, hence the count below.
  ASSERT_NE(PressChangePrice(screen), nullptr);
  EXPECT_EQ(Count<PopUpChangeRentPriceDialog>(), 1u);
  EXPECT_EQ(PopUpChangeRentPriceDialog::Instance->_textInput->text(), "300");
}

}  // namespace
