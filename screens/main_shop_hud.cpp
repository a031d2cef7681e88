/*
 * Runs the shop window: it shows the colour packs the profile still lacks and follows purchases
 * from the store to the reloaded profile. Purchase puts a product into _waiting when the store
 * calls back, and the controller's done or failed event takes it out again. Accepted then
 * refreshes the profile before it raises OnPurchaseDone, so listeners read the new assets. Hide
 * and OnDestroy both end the listening, since the callbacks hold this window.
 */
#include "screens/main_shop_hud.h"

#include <map>

#include "core/account/login_controller.h"
#include "core/account/settings_controller.h"
#include "core/services/rewarded.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/ui/swipe_hider.h"
#include "core/util/extentions.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/ads_controller.h"
#include "game/purchase_controller.h"
#include "screens/pop_up_purchase_build.h"
#include "screens/store_purchase.h"

namespace {
void SetActive(const eng::Handle<eng::GameObject>& object, bool active) {
  // An object already in the wanted state is left alone, so repeated asset checks cause no
  // needless switching.
  if (object && object->activeSelf() != active) object->SetActive(active);
}
}  // namespace

std::string MainShopHUD::PackPriceText(const std::string& productId) {
  static const std::map<std::string, std::string> prices{
      {"1st_build_pack", "2.99 €"}, {"2st_build_pack", "3.99 €"}, {"3st_build_pack", "4.99 €"}};
  auto found = prices.find(productId);
  return found == prices.end() ? std::string() : found->second;
}

void MainShopHUD::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  if (_hideButton) {
    _hideButton->OnPressed.RemoveAll();
    _hideButton->OnPressed.Add([] { MainLayerController::ShowWindow("MainHUD"); });
  }
  CheckAssets();
  // Removing first keeps a single subscription when Show runs again without a Hide between.
  LoginController::OnAssetsChanged.Remove(this);
  LoginController::OnAssetsChanged.Add(this, [this] { CheckAssets(); });
  SetActive(_adsRoot, true);
  if (_moneyForAdsTextArea)
    _moneyForAdsTextArea->SetText(Extentions::Space(SettingsController::GetAdPrice(), false) + " <sprite=7>");
}

void MainShopHUD::Hide(Callback onDone) {
  StopListening();
  if (Instance.get() == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}

void MainShopHUD::OnDestroy() { StopListening(); }

void MainShopHUD::CheckAssets() {
  const auto& assets = LoginController::LoginResponse.data.assets;
  SetActive(_fencePackGO, !assets.fencingColor);
  SetActive(_suitPackGO, !assets.dwellersColor);
}

void MainShopHUD::Purchase(const std::string& productId) {
  eng::Handle<MainShopHUD> self(this);
  StorePurchase::Buy(productId, [self, productId] {
    // Once the shop is hidden, StopListening has already run, so a late store callback must not
    // subscribe again.
    if (!self || Instance.get() != self.get()) return;
    if (self->_waiting.empty()) {
      PurchaseController::OnPurchaseDone.Add(self.get(), [self](const std::string& id) { self->Accepted(id); });
      PurchaseController::OnPurchaseFailed.Add(self.get(), [self](const std::string& id) {
        // Erasing by iterator drops one entry. Erasing by id would drop every waiting purchase of
        // the same product: two of one pack would become none instead of one.
        if (auto found = self->_waiting.find(id); found != self->_waiting.end()) self->_waiting.erase(found);
      });
    }
    self->_waiting.insert(productId);
  });
}

void MainShopHUD::Accepted(const std::string& productId) {
  auto found = _waiting.find(productId);
  // An id that is not waiting here belongs to no purchase of this window and causes no profile
  // reload.
  if (found == _waiting.end()) return;
  _waiting.erase(found);
  LoginController::RefreshProfile([] { OnPurchaseDone.Raise(); }, {});
}

void MainShopHUD::PurchaseBuild(const std::string& productId) {
  PopUpLayerController::ShowWindow(PopUpPurchaseBuild::kWindowName, [productId](AbstractWindow*) {
    if (PopUpPurchaseBuild::Instance) PopUpPurchaseBuild::Instance->Init(productId, PackPriceText(productId));
  });
}

void MainShopHUD::WatchAdsForMoney() {
  AdsController::ShowAds("fixed", [](const AdsController::Response& response) { Rewarded::ShowRewardedVideo(response.data._id); },
                         {});
}

void MainShopHUD::StopListening() {
  LoginController::OnAssetsChanged.Remove(this);
  PurchaseController::OnPurchaseDone.Remove(this);
  PurchaseController::OnPurchaseFailed.Remove(this);
  // The set must be emptied together with the unsubscribing. Purchase subscribes only when it is
  // empty, so an id left over would keep a reopened shop from hearing any result.
  _waiting.clear();
}
