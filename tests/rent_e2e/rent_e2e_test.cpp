// Land rent between two players of the started client against the local game server, the client signed in
// as one and then the other as each acts: the owner prices his plot from a long press, the other player asks
// for it from its marker and sees the request pending, the owner accepts it from the request marker and
// evicts the tenant after the question, and the tenant is told of the acceptance and of the removal; the
// server refuses a stranger's eviction, a price above the bound and an order accepted by its own sender.
#include <gtest/gtest.h>

#include <string>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/services/push_manager.h"
#include "core/ui/abstract_window.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "engine/input/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene3d/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/builds_controller.h"
#include "game/web_socket_controller.h"
#include "hud/main_main_hud.h"
#include "hud/screen_space_marker.h"
#include "screens/feature_window_links.h"
#include "screens/pop_up_change_rent_price_dialog.h"
#include "screens/rent_building_types.h"
#include "screens/rent_client_congratulation.h"
#include "screens/rent_client_deconstruction.h"
#include "screens/rent_request_unit_client.h"
#include "screens/rent_request_unit_owner.h"
#include "screens/second_expanded_rent_client.h"
#include "screens/second_expanded_rent_owner.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/rent_e2e/rent_e2e_fixture.h"
#include "tests/support/client_preparation.h"
#include "tests/support/scene_builder.h"
#include "tests/support/seed_copy.h"
#include "tests/support/seeded_server_fixture.h"
#include "world/build_point.h"
#include "world/building_marker.h"
#include "world/cam_mover.h"
#include "world/feature_windows.h"

namespace {

using eng::Vector3;
using eng::json::Document;
using eng::ui::UiDriver;
using test::RentE2E;
using test::kTenantAdd;

TEST_F(RentE2E, TheOwnerLetsHisPlotAndEvictsTheTenantWhoIsToldOfBoth) {
  const std::string offered = rent_building_types::Ids()[0];
  // The owner prices his free rent plot from a long press on it; the server refuses a price above the bound.
  SignInAs("", _owner.id);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([this] { return RentPoint() && RentPoint()->isActiveAndEnabled() && RentMarker(RentPoint()); }, std::chrono::seconds(10)));
  LongPress(RentPoint(), "ExpandedRentOwner");
  SecondExpandedRentOwner* owner = WaitFor(SecondExpandedRentOwner::Instance);
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(owner->_currentRentText->text(), "...");
  ASSERT_TRUE(UiDriver::Click(owner->GetChangeRentButton()->gameObject()));
  PopUpChangeRentPriceDialog* price = WaitFor(PopUpChangeRentPriceDialog::Instance);
  ASSERT_NE(price, nullptr);
  ASSERT_TRUE(UiDriver::Click(price->_textInput->gameObject()));
  while (!price->_textInput->text().empty()) price->_textInput->DeleteBackward();
  price->_textInput->TypeText("150");
  ASSERT_TRUE(UiDriver::Click(price->GetSaveButton()->gameObject()));
  ASSERT_TRUE(RunUntil([] { return SecondExpandedRentOwner::Instance &&
                                   SecondExpandedRentOwner::Instance->_currentRentText->text() == "150 <sprite=7>"; }, std::chrono::seconds(5)));
  EXPECT_FALSE(PopUpChangeRentPriceDialog::Instance);
  EXPECT_NE(Refusal(Server().Control("/street/" + _owner.streetId + "/rentprice",
                                     {{"token", _owner.token}, {"price", 20000}, {"position", {{"x", 1}, {"y", 10}}}})), "");
  // Plot 11 is priced too: the tenant's second lease, let while he is signed in.
  ASSERT_EQ(Server().Control("/street/" + _owner.streetId + "/rentprice", {{"token", _owner.token}, {"price", 90}, {"position", {{"x", 1}, {"y", 11}}}})
                .value("status", ""), "ok");

  // The other player asks for the plot from its marker and sees his request pending.
  SignInAs(kTenantAdd, _tenant.id);
  ASSERT_FALSE(HasFatalFailure());
  ScreenSpaceMarker* available = RentScreenMarker("RentAvailableMarker");
  ASSERT_NE(available, nullptr);
  ASSERT_TRUE(UiDriver::Click(available->_button->gameObject()));
  SecondExpandedRentClient* client = WaitFor(SecondExpandedRentClient::Instance);
  ASSERT_NE(client, nullptr);
  ASSERT_TRUE(RunUntil([] { return SecondExpandedRentClient::Instance && SecondExpandedRentClient::Instance->Units().size() == 14; }));
  EXPECT_EQ(client->_currentRentaText->text(), "150 <sprite=7>");
  ASSERT_TRUE(UiDriver::Click(client->Units()[0]->ApplyButton()->gameObject()));
  ASSERT_TRUE(RunUntil([] { return SecondExpandedRentClient::Instance && SecondExpandedRentClient::Instance->Units().size() == 1; }, std::chrono::seconds(5)));
  Settle(40);
  SecondExpandedRentClient* pending = SecondExpandedRentClient::Instance.get();
  EXPECT_TRUE(pending->Units()[0]->_inProcessLabel->activeInHierarchy());
  EXPECT_FALSE(pending->Units()[0]->ApplyButton()->gameObject()->activeSelf());
  EXPECT_FALSE(pending->_hereUCanBuild->activeSelf());
  // His request for plot 11, sent as the screen sends it; he cannot accept it himself.
  ASSERT_EQ(Server().Control("/build/create", {{"token", _tenant.token}, {"streetId", _owner.streetId}, {"typeId", offered},
                                               {"position", {{"x", 1}, {"y", 11}, {"angle", 0}}}, {"withStart", true}})
                .value("status", ""), "ok");
  const std::string second = OrderOn(11);
  ASSERT_FALSE(second.empty());
  EXPECT_NE(Refusal(Server().Control("/build/order/" + second + "/apply", {{"token", _tenant.token}})), "");

  // The owner opens the request from its marker and accepts: the tenant's building stands on his plot. A
  // stranger cannot pull it down; the owner evicts the tenant after the question.
  SignInAs("", _owner.id);
  ASSERT_FALSE(HasFatalFailure());
  ScreenSpaceMarker* request = RentScreenMarker("RentRequestMarker");
  ASSERT_NE(request, nullptr);
  ASSERT_TRUE(UiDriver::Click(request->_button->gameObject()));
  owner = WaitFor(SecondExpandedRentOwner::Instance);
  ASSERT_NE(owner, nullptr);
  ASSERT_TRUE(RunUntil([] { return SecondExpandedRentOwner::Instance && SecondExpandedRentOwner::Instance->Units().size() == 1; }));
  ASSERT_TRUE(UiDriver::Click(owner->Units()[0]->ApplyButton()->gameObject()));
  ASSERT_TRUE(RunUntil([this] { return RentPoint() && !RentPoint()->GetBuildInstanceItemId(false).empty(); }, std::chrono::seconds(10)));
  const std::string leased = RentPoint()->GetBuildInstanceItemId(false);
  EXPECT_EQ(RentPoint()->GetBuildOwnerId(), _tenant.id);
  EXPECT_EQ(RentPoint()->GetBuildItemId(), offered);
  RunUntil([] { return false; }, std::chrono::milliseconds(2500));  // built
  EXPECT_NE(Refusal(Server().Control("/build/" + leased + "/destroy", {{"token", _stranger.token}, {"momentum", true}})), "");
  ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance != nullptr; }));
  Settle(60);
  LongPress(RentPoint(), "ExpandedRentOwner");
  owner = WaitFor(SecondExpandedRentOwner::Instance);
  ASSERT_NE(owner, nullptr);
  ASSERT_EQ(owner->Units().size(), 1u);
  ASSERT_TRUE(UiDriver::Click(owner->Units()[0]->ApplyButton()->gameObject()));
  Settle(30);
  ASSERT_TRUE(PressDialog("Yes"));
  ASSERT_TRUE(RunUntil([this] { return RentPoint() && RentPoint()->GetBuildInstanceItemId(false).empty(); }, std::chrono::seconds(10)));
  EXPECT_FALSE(BuildsController::AllBuilds.Find(leased));

  // Signed in as the tenant: the owner's acceptance of plot 11 brings the acceptance notice, his eviction the
  // removal notice.
  SignInAs(kTenantAdd, _tenant.id);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Server().Control("/build/order/" + second + "/apply", {{"token", _owner.token}}).value("status", ""), "ok");
  ASSERT_TRUE(RunUntil([] { return Shown<RentClientCongratulation>() != nullptr; }, std::chrono::seconds(8)));
  Settle(40);
  RentClientCongratulation* accepted = Shown<RentClientCongratulation>();
  ASSERT_NE(accepted, nullptr);
  EXPECT_EQ(accepted->_buildName->text(), "Flower Stall");
  EXPECT_EQ(accepted->_rentOwnerName->text(), "P3 let you the plot: your building goes up.");
  ASSERT_TRUE(UiDriver::Click(accepted->_hide->gameObject()));
  BuildPoint* eleven = BuildPoint::GetBuildPointByOwnerAndPos(_owner.id, 1, 11);
  ASSERT_NE(eleven, nullptr);
  const std::string lease = eleven->GetBuildInstanceItemId(false);
  ASSERT_FALSE(lease.empty());
  RunUntil([] { return false; }, std::chrono::milliseconds(2500));  // built
  ASSERT_EQ(Server().Control("/build/" + lease + "/destroy", {{"token", _owner.token}}).value("status", ""), "ok");
  ASSERT_TRUE(RunUntil([] { return Shown<RentClientDeconstruction>() != nullptr; }, std::chrono::seconds(8)));
  Settle(40);
  ASSERT_NE(Shown<RentClientDeconstruction>(), nullptr);
  EXPECT_EQ(Shown<RentClientDeconstruction>()->_buildName->text(),
            "The street owner removed your Flower Stall from his plot.");
}

}  // namespace
