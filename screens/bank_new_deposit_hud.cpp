/*
 * Lists the deposit types on offer, one row for each. Show calls Init, which removes the old rows
 * and requests the types; the rows appear only when the reply arrives, and each BankDepositUnit
 * then runs itself.
 */
#include "screens/bank_new_deposit_hud.h"

#include "core/ui/main_layer_controller.h"
#include "core/ui/swipe_hider.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/bank_deposits_controller.h"
#include "screens/bank_deposit_unit.h"
#include "screens/bank_main_hud.h"

namespace {
void ShowMainHud() { MainLayerController::ShowWindow("MainHUD"); }
}  // namespace

void BankNewDepositHUD::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  Init();
  if (_hideButton) {
    _hideButton->onClick.RemoveAllListeners();
    _hideButton->onClick.AddListener(ShowMainHud);
  }
  if (_hider) {
    _hider->OnPressed.RemoveAll();
    _hider->OnPressed.Add(ShowMainHud);
  }
}

void BankNewDepositHUD::Hide(Callback onDone) {
  // Another window that has since become Instance keeps its place.
  if (Instance.get() == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}

void BankNewDepositHUD::Init() {
  // A row may already have been destroyed elsewhere, in which case its handle is empty and is
  // skipped.
  for (const auto& unit : _spawnedUnits)
    if (unit) eng::Destroy(unit.get());
  _spawnedUnits.clear();
  eng::Handle<BankNewDepositHUD> self(this);
  BankDepositsController::GetDepositTypesList(
      [self](const BankDepositsController::DepositTypesListResponse& reply) {
        // The reply can come after the window or its row parent is gone.
        if (!self || !self->_unitsParent) return;
        for (const BankDepositsController::DepositType& type : reply.data.depositTypes) {
          eng::GameObject* row = eng::Instantiate(self->_unitToClone, self->_unitsParent.get());
          // Recorded before the component lookup, so that even a row without a BankDepositUnit is
          // destroyed by the next Init.
          self->_spawnedUnits.emplace_back(row);
          if (auto* unit = row->GetComponent<BankDepositUnit>()) unit->Init(type);
        }
      },
      {});
  if (_goToStore) {
    _goToStore->onClick.RemoveAllListeners();
    _goToStore->onClick.AddListener(BankMainHUD::GoToStore);
  }
}
