#pragma once
// The shop ("PremiumShop", main layer): tarv packs, the fence and suit colour packs (each shown while the
// profile lacks its colour), the luxury building packs, which open the pack pop-up, and money for an
// advert. A pack bought through the store reloads the profile once the game server has accepted its
// receipt, then raises OnPurchaseDone. A drag down leaves for the main HUD.
#include <set>
#include <string>

#include "core/ui/abstract_window.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
}  // namespace eng
namespace eng::ui {
class Text;
}  // namespace eng::ui
class SwipeHider;

class MainShopHUD : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "MainShopHUD";
  static constexpr const char* kWindowName = "PremiumShop";

  static inline eng::Handle<MainShopHUD> Instance;
  // A pack bought here is in the reloaded profile.
  static inline eng::Event<> OnPurchaseDone;

  // The price text of a luxury building pack; "" for any other product.
  static std::string PackPriceText(const std::string& productId);

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  void OnDestroy() override;
  // The colour packs shown exactly while the profile lacks their colour.
  void CheckAssets();
  void Purchase(const std::string& productId);
  void PurchaseBuild(const std::string& productId);
  void WatchAdsForMoney();

  // Set by the template, which binds the entries' buttons to Purchase, PurchaseBuild and WatchAdsForMoney.
  eng::Handle<SwipeHider> _hideButton;
  eng::Handle<eng::GameObject> _fencePackGO;
  eng::Handle<eng::GameObject> _suitPackGO;
  eng::Handle<eng::ui::Text> _moneyForAdsTextArea;
  eng::Handle<eng::GameObject> _adsRoot;

 private:
  void Accepted(const std::string& productId);
  void StopListening();
  // Started purchases whose receipt the server has not judged yet.
  std::multiset<std::string> _waiting;
};
