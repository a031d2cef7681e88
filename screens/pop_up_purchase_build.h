#pragma once
// The purchase of a luxury building pack ("PurchasePopUp", pop-up layer): the pack's title, its price and
// picture, and the buy button, which starts the store purchase. Once the game server has accepted the
// receipt of that pack the profile is signed in again and the pop-up closes to the building store, which
// shows the type bought; a refused receipt leaves it open. It hears no verdict after it was hidden.
#include <array>
#include <string>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "hud/pack_purchase_pop_up.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

class PopUpPurchaseBuild : public AbstractWindow, public PackPurchasePopUp {
 public:
  static constexpr const char* kClassName = "PopUpPurchaseBuild";
  static constexpr const char* kWindowName = PackPurchasePopUp::kWindowName;
  // The packs with a picture of their own: store, theatre, tower.
  static constexpr std::array<const char*, 3> kPackIds{"1st_build_pack", "2st_build_pack", "3st_build_pack"};

  // The shown pop-up; none when none is shown.
  static eng::Handle<PopUpPurchaseBuild> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  void OnDestroy() override;
  void Init(const std::string& productId, const std::string& cost) override;
  // Starts the store purchase of the pack; once started, waits for the server's verdict on its receipt.
  void PurchaseBuild(const std::string& productId);
  // The server accepted the receipt: sign in again, then close to the building store.
  void GoToStore();
  // The server refused the receipt: stop waiting, stay open.
  void FailedPurch();

  // Set by the template; one icon for each pack of kPackIds.
  eng::Handle<eng::ui::Text> _title;
  eng::Handle<eng::ui::Text> _price;
  std::array<eng::Handle<eng::GameObject>, kPackIds.size()> _icons;
  eng::Handle<eng::ui::Button> _buyButton;
  eng::Handle<eng::ui::Button> _hideButton;

 private:
  void StopWaiting();
  std::string _productId;
};
