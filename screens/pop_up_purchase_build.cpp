#include "screens/pop_up_purchase_build.h"

#include "core/account/network_controller.h"
#include "core/services/analytics_manager.h"
#include "core/services/my_iap_manager.h"
#include "core/ui/main_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/purchase_controller.h"

eng::Handle<PopUpPurchaseBuild> PopUpPurchaseBuild::Instance;

void PopUpPurchaseBuild::Show(Callback onDone) {
  Instance = this;
  Install(this);
  AbstractWindow::Show(std::move(onDone));
  if (_hideButton) {
    _hideButton->onClick.RemoveAllListeners();
    _hideButton->onClick.AddListener([this] { Hide(); });
  }
  PurchaseController::OnPurchaseDone.Remove(this);
  PurchaseController::OnPurchaseDone.Add(this, [this] { Purchased(); });
}

void PopUpPurchaseBuild::Hide(Callback onDone) {
  PurchaseController::OnPurchaseDone.Remove(this);
  if (Instance.get() == this) Instance = nullptr;
  if (Installed() == this) Install(nullptr);
  AbstractWindow::Hide(std::move(onDone));
}

void PopUpPurchaseBuild::OnDestroy() {
  if (Installed() == this) Install(nullptr);
}

void PopUpPurchaseBuild::Init(const std::string& productId, const std::string& cost) {
  if (_title) _title->SetText(eng::Localization::Get("Purchase_" + productId));
  if (_price) _price->SetText(cost);
  for (size_t i = 0; i < kPackIds.size(); ++i)
    if (productId == kPackIds[i])
      for (size_t j = 0; j < _icons.size(); ++j)
        if (_icons[j] && _icons[j]->activeSelf() != (i == j)) _icons[j]->SetActive(i == j);
  if (!_buyButton) return;
  _buyButton->onClick.RemoveAllListeners();
  _buyButton->onClick.AddListener([productId] {
    if (!NetworkController::PurchUnit) {
      eng::Log::Warning("There is no store: " + productId + " cannot be bought");
      return;
    }
    NetworkController::PurchUnit->BuyProductID(productId, nullptr, nullptr);
    AnalyticsManager::SendSimpleEvent("PurchaseDone_" + productId);
  });
}

void PopUpPurchaseBuild::Purchased() {
  Hide([] { MainLayerController::ShowWindow("BuildingHUD"); });
}
