// The sale-price pop-up "UI/CustomPerkPrice": stock and production, the buyer and the alliance's yield, the
// region market and the price changer with its band, at the 1080 x 1920 reference size.
#include "app/templates/card_builder.h"
#include "app/templates/ui_templates.h"
#include "core/ui/swipe_hider.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "hud/pop_up_custom_perk_price.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

// kRow backs the stock, alliance and price-changer blocks. kTip is darker and fully opaque, so the
// figures under an unfolded tooltip do not show through its text.
const Color kRow(0.19f, 0.18f, 0.22f, 1);
const Color kMuted(0.7f, 0.7f, 0.75f, 1);
const Color kTip(0.09f, 0.09f, 0.12f, 1);
const Color kGreen(0.3f, 0.8f, 0.38f, 1);
const Color kRed(0.9f, 0.22f, 0.2f, 1);

// A text in a row of the card, left or right aligned.
eng::ui::Text* RowText(UiNode panel, const char* name, float top, float x, float width, const std::string& text,
                       float size, TextAnchor align, Color color = Color::white()) {
  // Anchor and pivot are both the parent's top-left corner, so x counts rightwards and top
  // downwards; y grows upwards here, hence the minus. The box is 70 high whatever the font size:
  // top 10 in the 120 px stock row covers 10 to 80.
  UiNode node = panel.Child(name).Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Position({x, -top}).Size({width, 70});
  eng::ui::Text* label = node.AddText(text, size);
  label->SetAlignment(align);
  label->SetColor(color);
  return label;
}

// Unlike RowText, the helpers that take pos pass it on unchanged, so the caller writes the y below
// the parent's top as a negative number: {250, -175} is 250 px right and 175 px down. The returned
// button has no listener yet; the caller hands it to the window.
eng::ui::Button* SmallButton(UiNode parent, const char* name, eng::Vector2 pos, eng::Vector2 size, Color color,
                             const std::string& label, float fontSize = 44) {
  UiNode node = parent.Child(name).Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Position(pos).Size(size);
  node.AddImage("", color);
  eng::ui::Button* button = node.AddButton();
  node.Child("Label").Stretch().AddText(label, fontSize)->SetAlignment(TextAnchor::MiddleCenter);
  return button;
}

// A picture of the given size, its top left at pos.
eng::ui::Image* Icon(UiNode parent, const char* name, eng::Vector2 pos, float size, const std::string& sprite, Color tint) {
  // One size serves as width and height, so the picture's box is a square. An empty sprite name
  // leaves the image without a named picture, for the marks whose picture is not fixed at build
  // time.
  return parent.Child(name).Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Position(pos).Size({size, size}).AddImage(sprite, tint);
}

// A round button with a one-character label.
eng::ui::Button* RoundButton(UiNode parent, const char* name, eng::Vector2 pos, const char* label) {
  // Fixed at 64 px, which the callers' offsets count on: a "?" at x 866 ends at 930, in line with
  // the right edge of the text rows that start at 50 and are 880 wide.
  UiNode node = parent.Child(name).Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Position(pos).Size({64, 64});
  node.AddImage("UI/HUD/Disc", Color(0.3f, 0.3f, 0.38f, 1));
  eng::ui::Button* button = node.AddButton();
  node.Child("Label").Stretch().AddText(label, 40)->SetAlignment(TextAnchor::MiddleCenter);
  return button;
}

// A folded-out explanation of the given size, its top left at pos, hidden until its button is pressed.
eng::Handle<eng::GameObject> Tooltip(UiNode parent, const char* name, eng::Vector2 pos, eng::Vector2 size, const std::string& text) {
  UiNode node = parent.Child(name).Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Position(pos).Size(size);
  node.AddImage("", kTip);
  // A negative size on a stretched node is an inset: the text keeps 25 px free at the left and
  // right and 15 px above and below.
  node.Child("Text").Stretch().Size({-50, -30}).AddText(text, 34)->SetAlignment(TextAnchor::MiddleCenter);
  // Switched off once its children are in place. The returned handle is the way to show it again,
  // so a caller that drops it leaves the tooltip hidden for good.
  node.object()->SetActive(false);
  return node.object();
}

// Blocks are placed by fixed distances from the card's top: stock 150 to 270, buyer 290, alliance
// 380 to 640, market 670 to 810, price changer 850 to 1180, sell button 1220 to 1330. Making one
// taller means moving those below it, and the tooltips too. Texts created as "" are figures for
// the window to fill through the fields set here.
void BuildCustomPerkPrice(UiNode root) {
  auto* window = root.Add<PopUpCustomPerkPrice>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {980, 1560}, "", Localization::Get("CustomPerkPrice_Close"));
  UiNode panel = card.panel;
  // The card is built with an empty title, and its text is handed over as the building's name, so
  // no separate node is needed for it.
  window->_buildNameText = card.title;
  // Both warnings are looked up once, while the pop-up is being built, so they keep the language
  // that was current then.
  window->_warningMessageAfterChangePrice = Localization::Get("CustomPerkPrice_WarningChangePrice");
  window->_warningMessageAfterBreakAlliance = Localization::Get("CustomPerkPrice_WarningBreakAlliance");
  // On the dark card the plain figures are light.
  window->_blackTextColor = Color::white();
  window->_greyTextColor = kMuted;
  // These are sprite names, not images, so the window can swap pictures at run time. Good and Bad
  // name the same sprites as the two alliance marks further down; a renamed sprite has to be
  // changed in both places.
  window->_goodSprite = "UI/Icons/Good";
  window->_defaultSprite = "UI/Icons/Fair";
  window->_badSprite = "UI/Icons/Bad";

  // Stock: the perk picture, the production filler and the count.
  UiNode stock = panel.Child("Stock").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Position({0, -150}).Size({-80, 120});
  // The row spans the card's width less 80, which is 900 px on the 980 px card. The fixed x
  // offsets inside it rely on that: the count ends at 720 + 170 = 890.
  stock.AddImage("", kRow);
  window->_exportImage = stock.Child("Perk").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Position({14, 0}).Size({96, 96}).AddImage();
  UiNode bar = stock.Child("Progress").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Position({130, 0}).Size({420, 30});
  bar.AddImage("", Color(0.1f, 0.1f, 0.12f, 1));
  eng::ui::Image* fill = bar.Child("Fill").Stretch().AddImage("", Color(0.36f, 0.8f, 0.42f, 1));
  // A filled image shows a share of itself while its rect stays stretched over the bar, so
  // progress is a fill amount and not a change of size.
  fill->SetType(eng::ui::Image::Type::Filled);
  window->_exportFill = fill;
  // The bar ends at 130 + 420 = 550, so the caption starts 20 px after it.
  RowText(stock, "StockLabel", 10, 570, 160, Localization::Get("CustomPerkPrice_Stock"), 34, TextAnchor::MiddleLeft, kMuted);
  window->_countText = RowText(stock, "Count", 10, 720, 170, "", 46, TextAnchor::MiddleRight);

  window->_buyerText = RowText(panel, "Buyer", 290, 50, 880, "", 38, TextAnchor::MiddleCenter);

  // Without a buyer.
  UiNode none = panel.Child("NoAlliance").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Position({0, -380}).Size({-80, 260});
  // This block and the alliance block take the same rect, 380 to 640 px down the card. Neither is
  // switched off here, so the window has to show one and hide the other through _noAllianceGO and
  // _allianceInfoGO.
  none.AddImage("", kRow);
  none.Child("Label").Stretch().AddText("-", 60)->SetAlignment(TextAnchor::MiddleCenter);
  window->_noAllianceGO = none.object();

  // With a buyer: the alliance's figures, how well the buyer takes the stock, what it needs, the break button
  // and the info button over the explanation it folds out.
  UiNode alliance = panel.Child("Alliance").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Position({0, -380}).Size({-80, 260});
  alliance.AddImage("", kRow);
  window->_allianceInfoGO = alliance.object();
  // Captions start at 20 and their figures end at 430; the second pair of columns starts at 460.
  // The result of this call is dropped because the caption does not change.
  RowText(alliance, "SaleLabel", 10, 20, 300, Localization::Get("CustomPerkPrice_SaleOfGoods"), 34, TextAnchor::MiddleLeft, kMuted);
  window->_saleOfGoodsText = RowText(alliance, "Sale", 10, 320, 110, "", 40, TextAnchor::MiddleRight);
  window->_unsoldImage = Icon(alliance, "UnsoldMark", {460, -27}, 36, "", Color::white());
  // Kept by the window together with its mark and figure, unlike the sale caption, so all three
  // can change with the state of the stock. The per-day caption is kept in the same way.
  window->_unsoldLabel = RowText(alliance, "UnsoldLabel", 10, 510, 180, Localization::Get("CustomPerkPrice_Unsold"), 34, TextAnchor::MiddleLeft, kMuted);
  window->_unsoldText = RowText(alliance, "Unsold", 10, 700, 160, "", 40, TextAnchor::MiddleRight);
  RowText(alliance, "OnePriceLabel", 90, 20, 300, Localization::Get("CustomPerkPrice_OnePrice"), 34, TextAnchor::MiddleLeft, kMuted);
  window->_onePriceText = RowText(alliance, "OnePrice", 90, 320, 110, "", 40, TextAnchor::MiddleRight);
  window->_perDayLabel = RowText(alliance, "PerDayLabel", 90, 460, 200, Localization::Get("CustomPerkPrice_PerDay"), 34, TextAnchor::MiddleLeft);
  window->_perDayText = RowText(alliance, "PerDay", 90, 660, 200, "", 40, TextAnchor::MiddleRight);
  // The good and bad marks lie on the same spot and both start active; if the window showed both,
  // the bad one would cover the good one.
  window->_goodAllianceGO = Icon(alliance, "GoodAlliance", {24, -178}, 64, "UI/Icons/Good", kGreen)->gameObject();
  window->_badAllianceGO = Icon(alliance, "BadAlliance", {24, -178}, 64, "UI/Icons/Bad", kRed)->gameObject();
  window->_importImage = Icon(alliance, "Import", {110, -170}, 80, "", Color::white());
  window->_breakAllianceButton = SmallButton(alliance, "Break", {250, -175}, {400, 74}, Color(0.75f, 0.25f, 0.22f, 1),
                                             Localization::Get("CustomPerkPrice_BreakAlliance"), 36);
  // The explanation is as large as the whole 900 x 260 block and hides the figures and the break
  // button while unfolded. The info button has to be added after it, so that it is drawn on top
  // and can still be pressed to fold the text in.
  window->_infoGroupGO = Tooltip(alliance, "Info", {0, 0}, {900, 260}, Localization::Get("CustomPerkPrice_Info"));
  window->_infoButton = RoundButton(alliance, "InfoButton", {806, -176}, "i");

  // Market of the region.
  RowText(panel, "MarketLabel", 670, 50, 880, Localization::Get("CustomPerkPrice_Market"), 34, TextAnchor::MiddleCenter, kMuted);
  window->_tooltipButtons.emplace_back(RoundButton(panel, "MarketTipButton", {866, -676}, "?"));
  // Three columns of 280 px with 20 px between them: 50 to 330, 350 to 630 and 650 to 930.
  window->_marketAvgText = RowText(panel, "MarketAvg", 740, 50, 280, "", 44, TextAnchor::MiddleCenter);
  window->_marketSuppliedText = RowText(panel, "MarketSupplied", 740, 350, 280, "", 44, TextAnchor::MiddleCenter);
  window->_marketDemandedText = RowText(panel, "MarketDemanded", 740, 650, 280, "", 44, TextAnchor::MiddleCenter);

  // The price changer: less, slider, more, with the band under the slider; its dimmers cover it while locked.
  UiNode changer = panel.Child("PriceChanger").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Position({0, -850}).Size({-80, 330});
  changer.AddImage("", kRow);
  // The group sits on the parent of both the controls and the dimmers, so whatever the window sets
  // on it applies to the two together.
  window->_priceChangerGroup = changer.Add<eng::ui::CanvasGroup>();
  UiNode objects = changer.Child("Objects").Stretch();
  window->_priceChangerObjects = objects.object();
  window->_currentPriceText = RowText(objects, "Current", 14, 300, 300, "", 64, TextAnchor::MiddleCenter, Color(1, 0.82f, 0.35f, 1));
  window->_tooltipButtons.emplace_back(RoundButton(objects, "PriceTipButton", {826, -20}, "?"));
  window->_lessButton = SmallButton(objects, "Less", {20, -110}, {120, 120}, Color(0.3f, 0.3f, 0.38f, 1), "-", 70);
  window->_moreButton = SmallButton(objects, "More", {760, -110}, {120, 120}, Color(0.3f, 0.3f, 0.38f, 1), "+", 70);
  // The track runs from 170 to 730, 30 px clear of the less button, which ends at 140, and of the
  // more button, which starts at 760. Its middle is 170 px down, like that of the 120 px buttons
  // placed at 110.
  UiNode track = objects.Child("Slider").Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Position({170, -150}).Size({560, 40});
  track.AddImage("", Color(0.1f, 0.1f, 0.12f, 1));
  UiNode sliderFill = track.Child("Fill").Stretch();
  sliderFill.AddImage("", Color(1, 0.82f, 0.35f, 1));
  auto* slider = track.Add<eng::ui::Slider>();
  // The slider shows its value by resizing this rect, so the fill has to be a child of the track
  // it is measured against.
  slider->SetFillRect(sliderFill.rect());
  window->_priceSlider = slider;
  // The band's ends under the slider's ends, and with the price glyph under the less and more buttons.
  window->_minPriceSmallText = RowText(objects, "MinSmall", 190, 170, 200, "", 30, TextAnchor::MiddleLeft, kMuted);
  window->_maxPriceSmallText = RowText(objects, "MaxSmall", 190, 530, 200, "", 30, TextAnchor::MiddleRight, kMuted);
  window->_minPriceText = RowText(objects, "Min", 240, 0, 160, "", 36, TextAnchor::MiddleCenter, kMuted);
  window->_maxPriceText = RowText(objects, "Max", 240, 740, 160, "", 36, TextAnchor::MiddleCenter, kMuted);
  // Added after the controls so that it is drawn over them; at 0.85 alpha they still show faintly
  // through it. It starts active, and the window switches it through _priceDimmers.
  UiNode dimmers = changer.Child("Dimmers").Stretch();
  dimmers.AddImage("", Color(0.05f, 0.05f, 0.06f, 0.85f));
  RowText(dimmers, "Locked", 100, 0, 900, Localization::Get("CustomPerkPrice_Unlock"), 40, TextAnchor::MiddleCenter, kMuted);
  window->_unlockLevelText = RowText(dimmers, "Level", 170, 0, 900, "", 60, TextAnchor::MiddleCenter);
  window->_priceDimmers = dimmers.object();

  // Centred by hand: 290 + 400 / 2 = 490, half the card's width. It hangs from the panel and not
  // from the changer, so the dimmers do not cover it.
  window->_sellButton = SmallButton(panel, "Sell", {290, -1220}, {400, 110}, Color(0.22f, 0.45f, 0.78f, 1),
                                    Localization::Get("CustomPerkPrice_Sell"));

  // The tooltips over the market and the price changer, folded out together by either "?", which stay free.
  window->_tooltipObjects.emplace_back(Tooltip(panel, "MarketTip", {40, -650}, {810, 190}, Localization::Get("CustomPerkPrice_MarketTip")));
  // Both tooltips are added after the blocks they explain, so they are drawn over them. They end
  // at x 850, while both "?" buttons start at 866 on the card: the price one is at 826 in a block
  // that itself starts at 40.
  window->_tooltipObjects.emplace_back(Tooltip(panel, "PriceTip", {40, -850}, {810, 160}, Localization::Get("CustomPerkPrice_PriceTip")));

  // The close button and a pull downwards both close the pop-up.
  UiNode showPoint = root.Child("ShowPoint").Size({0, 0});
  // The two points are empty nodes that serve as positions, the second 300 px below the first.
  // They hang from the root and not from the panel, so they stay put when the panel is dragged.
  UiNode pressPoint = root.Child("PressPoint").Position({0, -300}).Size({0, 0});
  auto* hider = panel.Add<SwipeHider>();
  hider->SetHideButton(card.button);
  hider->SetRoot(panel.object()->transform());
  hider->SetShowPoint(showPoint.object()->transform());
  hider->SetPressPoint(pressPoint.object()->transform());
  window->_hider = hider;
}
}  // namespace

eng::Template CustomPerkPriceTemplate() { return eng::ui::UiTemplate("CustomPerkPrice", BuildCustomPerkPrice); }
