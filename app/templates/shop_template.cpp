// The shop "UI/PremiumShop": a full-screen sheet, dismissed by a drag down or its close button, with a grid
// of entries: the six tarv packs and the two colour packs at the store's prices, the three luxury building
// packs, which open their purchase pop-up, and the advert that pays money.
#include <functional>
#include <string>

#include "app/templates/sheet_layout.h"
#include "app/templates/ui_templates.h"
#include "core/services/local_store.h"
#include "core/ui/swipe_hider.h"
#include "engine/core/game_object.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/main_shop_hud.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;
using sheet_layout::At;
using sheet_layout::Label;

// A step is 300 + 30 = 330, so the columns start at 60, 390 and 720, and the four rows at 220,
// 550, 880 and 1210.
constexpr float kCellWidth = 300, kCellHeight = 300, kGap = 30, kLeft = 60, kTop = 220;

// What Entry hands back, for the entries whose object or price text the window must reach later;
// the other calls drop it.
struct ShopEntry {
  UiNode node;
  eng::ui::Text* price;
};

// One entry of the grid at (column, row): its title, its price and a button over the whole entry.
ShopEntry Entry(UiNode sheet, const std::string& name, int column, int row, Color color, const std::string& title,
             const std::string& price, std::function<void()> onClick) {
  UiNode entry = At(sheet, name.c_str(), kLeft + column * (kCellWidth + kGap), kTop + row * (kCellHeight + kGap),
                    {kCellWidth, kCellHeight});
  entry.AddImage("", sheet_layout::kRow);
  UiNode badge = entry.Child("Badge").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -24}).Size({130, 130});
  badge.AddImage("UI/HUD/Disc", color);
  Label(entry, "Title", 10, 160, kCellWidth - 20, title, 36, TextAnchor::MiddleCenter, Color::white(), 60);
  eng::ui::Text* priceText = Label(entry, "Price", 10, 225, kCellWidth - 20, price, 40, TextAnchor::MiddleCenter, sheet_layout::kGold, 60);
  entry.AddButton()->onClick.AddListener(std::move(onClick));
  return {entry, priceText};
}

// A product the store does not know gives an empty price instead of a null dereference.
std::string StorePrice(const std::string& productId) {
  const LocalStore::Product* product = LocalStore::FindProduct(productId);
  return product ? product->priceText : std::string();
}

void BuildShop(UiNode root) {
  // Added first because the click handlers below capture this pointer. They sit on buttons under
  // the same root as the window.
  auto* window = root.Add<MainShopHUD>();
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kMainLayer);
  UiNode sheet = root.Child("Sheet").Stretch();
  sheet.AddImage("", sheet_layout::kSheet);
  Label(sheet, "Title", 60, 70, 800, Localization::Get("PremiumShop_Title"), 72, TextAnchor::MiddleLeft, sheet_layout::kGold, 100);
  UiNode hide = At(sheet, "Hide", 880, 70, {150, 100});
  hide.AddImage("", Color(0.3f, 0.3f, 0.36f, 1));
  hide.Child("Label").Stretch().AddText("X", 46)->SetAlignment(TextAnchor::MiddleCenter);
  // Both points have no size and serve only as positions: the centre, and 300 below it. They hang
  // on the root, not on the sheet, so they do not move along with the sheet.
  UiNode showPoint = root.Child("ShowPoint").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Size({0, 0});
  UiNode pressPoint = root.Child("PressPoint").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Position({0, -300}).Size({0, 0});
  auto* swipe = sheet.Add<SwipeHider>();
  swipe->SetHideButton(hide.AddButton());
  swipe->SetRoot(sheet.object()->transform());
  swipe->SetShowPoint(showPoint.object()->transform());
  swipe->SetPressPoint(pressPoint.object()->transform());
  // The window gets the SwipeHider itself, not the close button, so a drag and a press reach it
  // through one object.
  window->_hideButton = swipe;

  const Color tarv(0.82f, 0.68f, 0.3f, 1);
  const char* tarvPacks[] = {"1st_tarvs_pack", "2nd_tarvs_pack", "3rd_tarvs_pack", "4th_tarvs_pack", "5th_tarvs_pack", "6th_tarvs_pack"};
  // Three to a row: i = 4 gives column 1 and row 1, the middle of the second row.
  for (int i = 0; i < 6; ++i) {
    const std::string id = tarvPacks[i];
    const LocalStore::Product* product = LocalStore::FindProduct(id);
    // An unknown product still gets an entry, titled with its id. The id is captured by copy
    // because the loop variable is gone by the time of a click.
    Entry(sheet, "Pack_" + id, i % 3, i / 3, tarv, product ? product->title : id, StorePrice(id), [window, id] { window->Purchase(id); });
  }
  // The fence and suit packs share the third row with the advert. Their objects are kept in the
  // window, unlike those of the tarv packs.
  window->_fencePackGO = Entry(sheet, "Pack_1st_fence_pack", 0, 2, Color(0.3f, 0.62f, 0.82f, 1), Localization::Get("PremiumShop_Fence"),
                               StorePrice("1st_fence_pack"), [window] { window->Purchase("1st_fence_pack"); })
                             .node.object();
  window->_suitPackGO = Entry(sheet, "Pack_1st_suit_pack", 1, 2, Color(0.55f, 0.4f, 0.75f, 1), Localization::Get("PremiumShop_Suit"),
                              StorePrice("1st_suit_pack"), [window] { window->Purchase("1st_suit_pack"); })
                            .node.object();
  // The price starts empty, and its text is passed to the window as _moneyForAdsTextArea, so the
  // amount can be filled in later.
  ShopEntry ads = Entry(sheet, "Advert", 2, 2, Color(0.24f, 0.7f, 0.35f, 1), Localization::Get("PremiumShop_Advert"), "",
                        [window] { window->WatchAdsForMoney(); });
  window->_adsRoot = ads.node.object();
  window->_moneyForAdsTextArea = ads.price;

  // The ids are used exactly as spelt here, also inside the localization key: the second gives
  // "Purchase_2st_build_pack". Colours are matched to them by index.
  const char* buildPacks[] = {"1st_build_pack", "2st_build_pack", "3st_build_pack"};
  const Color buildColours[] = {{0.3f, 0.62f, 0.82f, 1}, {0.72f, 0.28f, 0.42f, 1}, {0.82f, 0.68f, 0.3f, 1}};
  for (int i = 0; i < 3; ++i) {
    const std::string id = buildPacks[i];
    // These packs take their price from MainShopHUD, not from StorePrice, and a click calls
    // PurchaseBuild, not Purchase.
    Entry(sheet, "Pack_" + id, i, 3, buildColours[i], Localization::Get("Purchase_" + id), MainShopHUD::PackPriceText(id),
          [window, id] { window->PurchaseBuild(id); });
  }
}
}  // namespace

eng::Template ShopTemplate() { return eng::ui::UiTemplate(MainShopHUD::kWindowName, BuildShop); }
