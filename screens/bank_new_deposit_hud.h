#pragma once
// The deposit-type list ("BankNewDepositHUD", main layer): one row per type the server offers.
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng
namespace eng::ui {
class Button;
}  // namespace eng::ui
class SwipeHider;

class BankNewDepositHUD : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "BankNewDepositHUD";

  static inline eng::Handle<BankNewDepositHUD> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  // Destroys the rows, asks for the types and makes a row per type in server order.
  void Init();

  const std::vector<eng::Handle<eng::GameObject>>& SpawnedUnits() const { return _spawnedUnits; }

  // Set by the template.
  eng::Handle<SwipeHider> _hider;
  eng::Handle<eng::ui::Button> _hideButton;
  eng::Template _unitToClone;  // carries a BankDepositUnit
  eng::Handle<eng::Transform> _unitsParent;
  eng::Handle<eng::ui::Button> _goToStore;

 private:
  std::vector<eng::Handle<eng::GameObject>> _spawnedUnits;
};
