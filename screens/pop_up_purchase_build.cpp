/*
 * Takes a building pack from the tap on the buy button to the answer about its purchase. Once
 * StorePurchase calls back, the pop-up subscribes to the purchase events and reacts only to those
 * with its own product id. Success leads through a new login to the building store; failure just
 * ends the wait. StopWaiting drops both subscriptions and the id, and hiding, destruction and
 * either outcome all pass through it.
 */
#include "screens/pop_up_purchase_build.h"

#include "core/account/login_controller.h"
#include "core/ui/main_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/purchase_controller.h"
#include "screens/store_purchase.h"

eng::Handle<PopUpPurchaseBuild> PopUpPurchaseBuild::Instance;

void PopUpPurchaseBuild::Show(Callback onDone) {
  Instance = this;
  Install(this);
  if (_hideButton) {
    _hideButton->onClick.RemoveAllListeners();
    _hideButton->onClick.AddListener([this] { Hide(); });
  }
  AbstractWindow::Show(std::move(onDone));
}

void PopUpPurchaseBuild::Hide(Callback onDone) {
  StopWaiting();
  // Both registrations are given up only if they still point here, so closing an old pop-up does
  // not unregister a newer one.
  if (Instance.get() == this) Instance = nullptr;
  if (Installed() == this) Install(nullptr);
  AbstractWindow::Hide(std::move(onDone));
}

void PopUpPurchaseBuild::OnDestroy() {
  StopWaiting();
  if (Installed() == this) Install(nullptr);
}

void PopUpPurchaseBuild::Init(const std::string& productId, const std::string& cost) {
  if (_title) _title->SetText(eng::Localization::Get("Purchase_" + productId));
  if (_price) _price->SetText(cost);
  // The matching icon is switched on and the others off: "2st_build_pack" matches at i = 1, so
  // icon 1 shows and 0 and 2 do not. An id outside kPackIds leaves the icons as they were.
  for (size_t i = 0; i < kPackIds.size(); ++i)
    if (productId == kPackIds[i])
      for (size_t j = 0; j < _icons.size(); ++j)
        if (_icons[j] && _icons[j]->activeSelf() != (i == j)) _icons[j]->SetActive(i == j);
  if (!_buyButton) return;
  _buyButton->onClick.RemoveAllListeners();
  _buyButton->onClick.AddListener([this, productId] { PurchaseBuild(productId); });
}

void PopUpPurchaseBuild::PurchaseBuild(const std::string& productId) {
  eng::Handle<PopUpPurchaseBuild> self(this);
  StorePurchase::Buy(productId, [self, productId] {
    // The store may call back after the pop-up was hidden or replaced; nothing is subscribed then.
    if (!self || Instance.get() != self.get()) return;
    // Must come before the id is set, because it clears _productId along with any subscriptions
    // from an earlier purchase.
    self->StopWaiting();
    self->_productId = productId;
    PurchaseController::OnPurchaseDone.Add(self.get(), [self](const std::string& id) {
      if (id == self->_productId) self->GoToStore();
    });
    PurchaseController::OnPurchaseFailed.Add(self.get(), [self](const std::string& id) {
      if (id == self->_productId) self->FailedPurch();
    });
  });
}

void PopUpPurchaseBuild::GoToStore() {
  StopWaiting();
  eng::Handle<PopUpPurchaseBuild> self(this);
  LoginController::Login(
      [self] {
        // The building store opens only if this pop-up is still the shown one when the login
        // answers.
        if (self && Instance.get() == self.get()) self->Hide([] { MainLayerController::ShowWindow("BuildingHUD"); });
      },
      {});
}

void PopUpPurchaseBuild::FailedPurch() { StopWaiting(); }

void PopUpPurchaseBuild::StopWaiting() {
  PurchaseController::OnPurchaseDone.Remove(this);
  PurchaseController::OnPurchaseFailed.Remove(this);
  _productId.clear();
}
