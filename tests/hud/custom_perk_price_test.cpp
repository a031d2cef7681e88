// The sale-price pop-up: its band, the fill for a line with and without a buyer, the price changes it sends
// and the warning before a price change breaks an alliance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_catalogue.h"
#include "hud/pop_up_custom_perk_price.h"
#include "tests/hud/building_screens_fixture.h"

namespace {

// The answered price path contains "m1", so every test here gives the building whose price it
// changes that id.
class CustomPerkPriceTest : public test::BuildingScreensTest {
 protected:
  void SetUp() override {
    BuildingScreensTest::SetUp();
    _server.Answer("/build/m1/perkprice", test::ScriptedTransport::Ok());
    // The name holds markup on purpose: the dialog has to show it as text and not format it.
    _server.Answer("/user/info", test::ScriptedTransport::Ok(R"({"name":"<b>Rival</b>"})"));
  }
  // Init runs in the window's set-up callback. The result is null when the window closed itself in
  // the meantime, as it does for an unknown line, so callers check it before use.
  static PopUpCustomPerkPrice* Open(const std::string& lineId) {
    PopUpLayerController::ShowWindow("CustomPerkPrice", [lineId](AbstractWindow* window) {
      static_cast<PopUpCustomPerkPrice*>(window)->Init(lineId);
    });
    Frames(30);  // past the fade-in
    return PopUpCustomPerkPrice::Instance.get();
  }
  static void Press(eng::ui::Button* button) { EXPECT_TRUE(eng::ui::UiDriver::Click(button->gameObject())); }
  // The contrast ratio of two colours (1 to 21), by their relative luminance.
  static float Contrast(eng::Color a, eng::Color b) {
    auto luminance = [](eng::Color c) {
      // Undoes the gamma curve of a channel, since the weights below apply to linear light.
      auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
      return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    const float la = luminance(a), lb = luminance(b);
    // White has luminance 1 and black 0, which gives 1.05 / 0.05 = 21; equal colours give 1.
    // Taking the larger value as the numerator makes the order of the arguments irrelevant.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
  }
  // Walks up from the parent, so the graphic's own image does not count, and takes the colour of
  // the nearest ancestor with an Image. Black stands for no such ancestor.
  static eng::Color Background(const eng::ui::Graphic* graphic) {
    for (eng::Transform* at = graphic->transform()->parent(); at; at = at->parent())
      if (auto* image = at->gameObject()->GetComponent<eng::ui::Image>()) return image->color();
    return eng::Color::black();
  }
  std::vector<std::string> SentPrices() const {
    std::vector<std::string> prices;
    for (const auto& request : _server.RequestsTo("/build/m1/perkprice")) {
      const size_t at = request.body.find("\"price\":");
      // The searched key is 8 characters long. In {"price":120} it starts at 1 and the brace is at
      // 12, so 12 - 1 - 8 = 3 characters are taken from position 9: "120". This needs price to be
      // the last field of its object.
      prices.push_back(request.body.substr(at + 8, request.body.find('}', at) - at - 8));
    }
    return prices;
  }
};

TEST_F(CustomPerkPriceTest, TheBandIsAFifthOfTheCostRoundedOutwards) {
  struct Case {
    int cost, min, max;
  };
  // Both ends round up: a cost of 7 gives 5.6 and 8.4, hence 6 and 9, and a cost of 1 gives 0.8
  // and 1.2, hence 1 and 2. A cost of 0 leaves no band at all.
  for (const Case& c : {Case{100, 80, 120}, Case{7, 6, 9}, Case{1, 1, 2}, Case{0, 0, 0}}) {
    PerksCatalogController::Perk perk;
    perk.cost = c.cost;
    EXPECT_EQ(PopUpCustomPerkPrice::MinPrice(perk), c.min) << c.cost;
    EXPECT_EQ(PopUpCustomPerkPrice::MaxPrice(perk), c.max) << c.cost;
  }
}

TEST_F(CustomPerkPriceTest, WithoutABuyerLessAndMoreSendEachStepWithinTheBand) {
  Build mine = Record("m1", "A", 0);
  // One below the maximum of 120, so the first press on more reaches the end of the band and the
  // second has nowhere to go.
  mine.perksProduce.positive[0].price = 119;
  BuildsController::UpdateBuild(mine);
  Select("m1");
  PopUpCustomPerkPrice* dialog = Open("m1_p");
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->GetPriceGroup(), nullptr);
  EXPECT_EQ(dialog->GetPriceGroup()->gameObject(), dialog->priceChangerCanvas()->gameObject());
  EXPECT_EQ(dialog->_buildNameText->text(), "Kiosk");
  EXPECT_EQ(dialog->_currentPriceText->text(), "119");
  EXPECT_EQ(dialog->_minPriceText->text(), "80 <sprite=7>");
  EXPECT_EQ(dialog->_maxPriceText->text(), "120 <sprite=7>");
  EXPECT_TRUE(dialog->_noAllianceGO->activeSelf());
  EXPECT_FALSE(dialog->_allianceInfoGO->activeSelf());
  EXPECT_EQ(dialog->_buyerText->text(), eng::Localization::Get("CustomPerkPrice_PerkingDescriptionNone"));

  Press(dialog->GetLarggerPriceButton());
  EXPECT_EQ(SentPrices(), std::vector<std::string>{"120"});
  mine.perksProduce.positive[0].price = 120;  // the push of the accepted price
  BuildsController::UpdateBuild(mine);
  Press(dialog->GetLarggerPriceButton());
  Frames(2);
  EXPECT_EQ(SentPrices(), std::vector<std::string>{"120"}) << "more at the maximum sends nothing";
  EXPECT_EQ(dialog->_currentPriceText->text(), "120");
  Press(dialog->GetSmallerPriceButton());
  EXPECT_EQ(SentPrices(), (std::vector<std::string>{"120", "119"}));
  // No buyer is linked, so no price change may bring up the alliance warning.
  EXPECT_EQ(OpenDialogs(), 0);
}

TEST_F(CustomPerkPriceTest, ADraggedPriceOfALineSupplyingAnotherPlayerAsksOnceAndCancelPutsTheSliderBack) {
  Build mine = Record("m1", "A", 0);
  // The buyer belongs to player "B", which is what makes a price change need a confirmation.
  Build theirs = Record("t1", "B", 0);
  Link(mine, theirs);
  Select("m1");
  PopUpCustomPerkPrice* dialog = Open("m1_p");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->_allianceInfoGO->activeSelf());
  EXPECT_EQ(dialog->_onePriceText->text(), "100<sprite=7>");
  EXPECT_FLOAT_EQ(dialog->priceChangerCanvas()->alpha(), 1);
  // Leaves time for the answer with the buyer's name to arrive. Only the opening bracket is
  // escaped in the expected text, which is enough to keep a tag from starting.
  Frames(4);
  EXPECT_EQ(dialog->_buyerText->text(), "&lt;b>Rival&lt;/b> " + eng::Localization::Get("CustomPerkPrice_PerkingDescription"))
      << "another player's name is shown as plain text";

  // Moves the slider as a drag would. Several frames follow, so a warning raised anew in each
  // frame would be counted more than once.
  dialog->_priceSlider->SetValue(110);
  Frames(3);
  EXPECT_EQ(OpenDialogs(), 1) << "one warning, not one per frame";
  ASSERT_TRUE(PressDialog("Cancel"));
  Frames(3);
  EXPECT_EQ(OpenDialogs(), 0) << "the slider went back, so the warning does not return";
  EXPECT_FLOAT_EQ(dialog->_priceSlider->value(), 100);
  EXPECT_EQ(dialog->_currentPriceText->text(), "100");
  EXPECT_TRUE(SentPrices().empty());

  // The same drag again after the cancel: the warning has to come back, and this time it is
  // accepted.
  dialog->_priceSlider->SetValue(110);
  Frames(1);
  ASSERT_TRUE(PressDialog("Break"));
  Frames(2);
  EXPECT_TRUE(SentPrices().empty()) << "a drag is sent on a press or when the window closes";
  // The press must leave the dragged price alone; a step up from it would show as 111 in the list
  // of sent prices.
  Press(dialog->GetLarggerPriceButton());
  Frames(1);
  EXPECT_EQ(OpenDialogs(), 0) << "confirmed once for the window's life";
  dialog->Hide();
  Frames(2);
  EXPECT_EQ(SentPrices(), std::vector<std::string>{"110"}) << "more only lost its listener while linked; hide commits";
}

TEST_F(CustomPerkPriceTest, TheYieldOfAnotherPlayersAllianceIsReadableOnItsRow) {
  Build mine = Record("m1", "A", 0);
  Build theirs = Record("t1", "B", 0);
  Link(mine, theirs);
  Select("m1");
  PopUpCustomPerkPrice* dialog = Open("m1_p");
  ASSERT_NE(dialog, nullptr);
  for (const eng::ui::Text* text : {dialog->_perDayText.get(), dialog->_perDayLabel.get()}) {
    SCOPED_TRACE(text->gameObject()->name());
    EXPECT_EQ(text->color(), dialog->_blackTextColor);
    // 4.5 to 1 is the customary minimum contrast for text of normal size. The check uses the row's
    // real background, so a change to either colour can fail it.
    EXPECT_GE(Contrast(text->color(), Background(text)), 4.5f);
  }
}

TEST_F(CustomPerkPriceTest, TheUnsoldStockOfAnAllianceIsJudgedByItsShareOfTheSales) {
  // Beer takes 60 s: 15 goods sold per cycle.
  struct Case {
    int unsold;
    const char* judgement;
  };
  // The cases sit on both sides of each change of judgement. Of 15 sold, 3 unsold are 20% and
  // still good, 4 are about 27% and fair, 7 are about 47% and fair, and 8 are about 53% and bad.
  // 40 covers a stock larger than the sales.
  for (Case c : {Case{0, "good"}, Case{3, "good"}, Case{4, "fair"}, Case{7, "fair"}, Case{8, "bad"}, Case{40, "bad"}}) {
    SCOPED_TRACE(c.unsold);
    Build mine = Record("m1", "A", 0);
    Build theirs = Record("t1", "B", 0);
    // Replaces the 3 that Record sets, and has to come before Link, which merges the record.
    mine.perksProduce.positive[0].producedCount = c.unsold;
    Link(mine, theirs);
    Select("m1");
    PopUpCustomPerkPrice* dialog = Open("m1_p");
    ASSERT_NE(dialog, nullptr);
    const std::string judgement = c.judgement;
    EXPECT_EQ(dialog->_saleOfGoodsText->text(), "15");
    EXPECT_EQ(dialog->_unsoldText->text(), std::to_string(c.unsold));
    EXPECT_EQ(dialog->_unsoldImage->sprite(), judgement == "good"   ? dialog->_goodSprite
                                              : judgement == "fair" ? dialog->_defaultSprite
                                                                    : dialog->_badSprite);
    EXPECT_EQ(dialog->_unsoldImage->color(), judgement == "good"   ? dialog->_greenTextColor
                                             : judgement == "fair" ? dialog->_yellowTextColor
                                                                   : dialog->_redTextColor);
    // The label knows two states only: red for bad, grey for both good and fair.
    EXPECT_EQ(dialog->_unsoldLabel->color(), judgement == "bad" ? dialog->_redTextColor : dialog->_greyTextColor);
    // Fair counts as a good alliance here, so exactly one of the two marks is shown in every case.
    EXPECT_EQ(dialog->_goodAllianceGO->activeSelf(), judgement != "bad");
    EXPECT_EQ(dialog->_badAllianceGO->activeSelf(), judgement == "bad");
    EXPECT_FALSE(dialog->_noAllianceGO->activeSelf());
    // Closes the window and lets it go before the next case, which reuses the same building ids
    // and opens the dialog anew.
    dialog->Hide();
    Frames(30);
  }
}

TEST_F(CustomPerkPriceTest, TheImportPictureInfoAndTooltipsFollowTheBuyer) {
  // Registered so that the dialog can find the picture, and unregistered at the end so that later
  // tests do not.
  eng::ui::SpriteCatalogue::Register("PerkSprites/Malt_N");
  Build mine = Record("m1", "A", 0);
  Build theirs = Record("t1", "B", 0);
  Link(mine, theirs);
  Select("m1");
  PopUpCustomPerkPrice* dialog = Open("m1_p");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->_minPriceSmallText->text(), "80");
  EXPECT_EQ(dialog->_maxPriceSmallText->text(), "120");
  EXPECT_TRUE(dialog->_importImage->gameObject()->activeSelf());
  EXPECT_EQ(dialog->_importImage->sprite(), "PerkSprites/Malt_N") << "the buyer's need";

  // The info button folds the info group out and in, also after a refill by a push.
  ASSERT_FALSE(dialog->_infoGroupGO->activeSelf());
  Press(dialog->_infoButton.get());
  EXPECT_TRUE(dialog->_infoGroupGO->activeSelf());
  // Merging the record refills the open dialog. If the refill added the button's listener a second
  // time, one press would toggle twice and leave the group open.
  BuildsController::UpdateBuild(mine);
  Press(dialog->_infoButton.get());
  EXPECT_FALSE(dialog->_infoGroupGO->activeSelf()) << "one toggle per press";

  // Each tooltip button shows or hides every tooltip.
  ASSERT_EQ(dialog->_tooltipButtons.size(), 2u);
  ASSERT_EQ(dialog->_tooltipObjects.size(), 2u);
  // The first button shows the tooltips, the second hides them and the first shows them again, so
  // both buttons must work on one shared state.
  for (bool shown : {true, false, true}) {
    Press(dialog->_tooltipButtons[shown ? 0 : 1].get());
    for (const auto& tooltip : dialog->_tooltipObjects) EXPECT_EQ(tooltip->activeSelf(), shown);
  }

  // Without the buyer the import picture and the marks go.
  mine.perksProduce.positive[0].opponentBuildId = {};
  mine.perksProduce.positive[0].opponentPerkId = {};
  BuildsController::UpdateBuild(mine);
  EXPECT_FALSE(dialog->_importImage->gameObject()->activeSelf());
  EXPECT_FALSE(dialog->_goodAllianceGO->activeSelf());
  EXPECT_FALSE(dialog->_badAllianceGO->activeSelf());
  EXPECT_TRUE(dialog->_noAllianceGO->activeSelf());
  eng::ui::SpriteCatalogue::Unregister("PerkSprites/Malt_N");
}

TEST_F(CustomPerkPriceTest, ALineSupplyingTheOwnBuildingIsFreeWithADimmedChanger) {
  Build supplier = Record("m1", "A", 0);
  // Same owner, so it goes on the second point of the same street.
  Build buyer = Record("m2", "A", 1);
  Link(supplier, buyer);
  Select("m1");
  PopUpCustomPerkPrice* dialog = Open("m1_p");
  ASSERT_NE(dialog, nullptr);
  // The line still has its price of 100, but a word replaces the number when the buyer is the
  // player's own building.
  EXPECT_EQ(dialog->_onePriceText->text(), eng::Localization::Get("CustomPerkPrice_FreeCase"));
  EXPECT_EQ(dialog->_buyerText->text(), eng::Localization::Get("CustomPerkPrice_PerkingDescriptionAnother"));
  // Half transparent and closed to raycasts: the changer stays visible but takes no presses. For a
  // buyer of another player its alpha stays at 1.
  EXPECT_FLOAT_EQ(dialog->priceChangerCanvas()->alpha(), 0.5f);
  EXPECT_FALSE(dialog->priceChangerCanvas()->blocksRaycasts());
}

TEST_F(CustomPerkPriceTest, WithoutThePermissionTheChangerHidesBehindItsDimmers) {
  // Lowered from the fixture's 30 before the window opens, so that the player lacks the
  // permission. The required level is read from Permissions below, so the test holds if that
  // number changes.
  LoginController::LoginResponse.data.level = 1;
  BuildsController::UpdateBuild(Record("m1", "A", 0));
  Select("m1");
  PopUpCustomPerkPrice* dialog = Open("m1_p");
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->_priceChangerObjects->activeSelf());
  EXPECT_TRUE(dialog->_priceDimmers->activeSelf());
  EXPECT_EQ(dialog->_unlockLevelText->text(), std::to_string(Permissions::CustomPerkPriceLevel));
}

TEST_F(CustomPerkPriceTest, ALineThatLeftTheMapClosesTheDialogWithALogLine) {
  BuildsController::UpdateBuild(Record("m1", "A", 0));
  Select("m1");
  // Starts before Open because the line is logged while the window opens. The building is there
  // and selected; only the line id is unknown.
  eng::LogCapture log;
  EXPECT_EQ(Open("gone"), nullptr);
  Frames(2);
  EXPECT_FALSE(AbstractWindow::ContainsName("CustomPerkPrice"));
  EXPECT_TRUE(log.Contains("the perk line or its building is gone: gone"));
  // Closing normally commits a pending price, so this checks that the early close sends none.
  EXPECT_TRUE(SentPrices().empty());
}

}  // namespace
