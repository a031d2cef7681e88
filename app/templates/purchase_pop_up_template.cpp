// The luxury pack purchase "UI/PurchasePopUp": a card with the pack's title and picture, its price, the buy
// button and a close button.
#include "app/templates/card_builder.h"
#include "app/templates/ui_templates.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/pop_up_purchase_build.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

void BuildPurchasePopUp(UiNode root) {
  auto* window = root.Add<PopUpPurchaseBuild>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {900, 1000}, "", Localization::Get("PurchasePopUp_Buy"));
  window->_title = card.title;
  window->_buyButton = card.button;

  // The pictures of the store, the theatre and the tower.
  const char* const names[] = {"PurchasePopUp_Store", "PurchasePopUp_Theatre", "PurchasePopUp_Tower"};
  const Color colors[] = {{0.3f, 0.62f, 0.82f, 1}, {0.72f, 0.28f, 0.42f, 1}, {0.82f, 0.68f, 0.3f, 1}};
  for (size_t i = 0; i < window->_icons.size(); ++i) {
    UiNode icon = card.panel.Child("Icon").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -170}).Size({360, 360});
    icon.AddImage("UI/HUD/Disc", colors[i]);
    icon.Child("Label").Stretch().AddText(Localization::Get(names[i]), 56)->SetAlignment(TextAnchor::MiddleCenter);
    icon.object()->SetActive(false);
    window->_icons[i] = icon.object();
  }
  window->_price = AddCardText(card, "", 72, 560, 110);
  window->_price->SetColor(Color(1, 0.82f, 0.35f, 1));

  window->_hideButton = AddCardClose(card);
}
}  // namespace

eng::Template PurchasePopUpTemplate() { return eng::ui::UiTemplate(PopUpPurchaseBuild::kWindowName, BuildPurchasePopUp); }
