#pragma once
// The single-value settings screen: starting balances, the demolition multiplier, new dwellers, the perk
// sale fee, the dweller rates and the level table's three numbers per level row, each set on its own, and
// the store product test buttons. It loads (sign-in, then the list) when it starts and after every edit.
#include <string>
#include <vector>

#include "core/ui/window_action.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/input_field.h"

class SettingsEditorHUD : public eng::Component {
 public:
  struct Level {
    std::string Name;
    eng::Handle<eng::ui::InputField> NewDwellersCountInputField, ExperinceThresholdInputField,
        BusinessRatingReqInputField;
  };

  void Start() override { Load(); }

  void Load();
  void SetInitialBalance();
  void SetBuildDestroyMultiplexor();
  void SetNewUserDwellerCount();
  void SetDwellerInitialBalance();
  void SetPerkSellFeePercent();
  void SetDwellersIncreaseRate();
  void SetDwellersDecreaseRate();
  void SetLevels();
  void AddProduct();
  void EditProduct();
  void GetProducts();

  eng::Handle<eng::ui::InputField> _userInitialBalanceInputField, _buildDestroyMultiplexorInputField,
      _newUserDwellerCountInputField, _dwellerInitialBalanceInputField, _perkSellFeePercentInputField,
      _dwellersIncreaseRateInputField, _dwellersDecreaseRateInputField;
  std::vector<Level> _levels;

 private:
  void Show();
  void SetInteger(const eng::Handle<eng::ui::InputField>& field, const std::string& name);
  void SetDecimal(const eng::Handle<eng::ui::InputField>& field, const std::string& name);
  // Loads the screen again.
  Callback Reload();
};
