/*
 * Ties the input fields to the settings calls. Load signs in, fetches the list, and Show copies
 * the stored reply into the fields. A setter reads its field, sends the value under a fixed
 * setting name and passes Reload as the success callback, so the screen ends up with what the
 * server returns and not with what was typed. Text that does not read stops a setter before any
 * request, and a failed edit leaves the typed text where it is.
 */
#include "admin/settings_editor_hud.h"

#include "admin/admin_call.h"
#include "admin/admin_login_controller.h"
#include "admin/admin_numbers.h"
#include "admin/settings_editor.h"
#include "admin/store_product_editor.h"
#include "engine/core/log.h"

namespace {
constexpr const char* kTestProductId = "1aaf6059-2526-4b6b-9a7f-4761e60ffc6e";

// A field that is not wired up is skipped, so the others still show their values.
void ShowInteger(const eng::Handle<eng::ui::InputField>& field, int64_t value) {
  if (field) field->SetText(std::to_string(value));
}
void ShowDecimal(const eng::Handle<eng::ui::InputField>& field, double value) {
  if (field) field->SetText(AdminNumbers::FormatDecimal(value));
}
bool ReadInteger(const eng::Handle<eng::ui::InputField>& field, int64_t& value) {
  // A missing field fails like unreadable text and is logged as "". On false the caller must not
  // use the value.
  if (field && AdminNumbers::ReadInteger(field->text(), value)) return true;
  eng::Log::Error("\"" + (field ? field->text() : std::string()) + "\" is not a whole number; nothing is sent");
  return false;
}
}  // namespace

Callback SettingsEditorHUD::Reload() {
  // The callback runs when the server has answered, and the screen may be gone by then; the handle
  // is tested instead of trusting a bare this.
  eng::Handle<SettingsEditorHUD> self(this);
  return [self] {
    if (self) self->Load();
  };
}

void SettingsEditorHUD::Load() {
  eng::Handle<SettingsEditorHUD> self(this);
  AdminLoginController::Login(
      [self] {
        // Tested after the sign-in and again after the list, since the screen can go away during
        // either wait.
        if (!self) return;
        SettingsEditor::GetSettings(self.get(), [self] { if (self) self->Show(); },
                                    AdminCall::ErrorLine("Get settings error"));
      },
      AdminCall::ErrorLine("Admin log error"));
}

void SettingsEditorHUD::Show() {
  // Refers to the shared static reply, so it is read here and now and not kept: the next list
  // replaces its contents.
  const auto& data = SettingsEditor::SettingsResponse.data;
  ShowInteger(_userInitialBalanceInputField, data.userInitialBalance);
  ShowDecimal(_buildDestroyMultiplexorInputField, data.buildDestroyMultiplexor);
  ShowInteger(_newUserDwellerCountInputField, data.newUserDwellerCount);
  ShowInteger(_dwellerInitialBalanceInputField, data.dwellerInitialBalance);
  ShowInteger(_perkSellFeePercentInputField, data.perkSellFeePercent);
  ShowDecimal(_dwellersIncreaseRateInputField, data.dwellersIncreaseRate);
  ShowDecimal(_dwellersDecreaseRateInputField, data.dwellersDecreaseRate);
  for (const auto& [key, level] : data.LevelSettings) {
    // Matches rows by exact name, and the first match takes the numbers. With level1 and level2 in
    // the reply and rows level1 and level3, level1 is filled, level2 is passed over and level3
    // keeps its old text.
    for (Level& row : _levels) {
      if (row.Name != key) continue;
      ShowInteger(row.NewDwellersCountInputField, level.newDwellersCount);
      ShowInteger(row.ExperinceThresholdInputField, level.experienceThreshold);
      ShowInteger(row.BusinessRatingReqInputField, level.businessRatingReq);
      break;
    }
  }
}

void SettingsEditorHUD::SetInteger(const eng::Handle<eng::ui::InputField>& field, const std::string& name) {
  int64_t value = 0;
  if (!ReadInteger(field, value)) return;
  // All integer settings share one busy mark, so setting a second one before the first has
  // answered is refused. The reload after a success also overwrites text typed into other fields
  // but not yet sent.
  SettingsEditor::EditIntSetting(this, name, value, Reload(), AdminCall::ErrorLine("Set settings error"));
}

void SettingsEditorHUD::SetDecimal(const eng::Handle<eng::ui::InputField>& field, const std::string& name) {
  double value = 0;
  // Takes fractions, unlike SetInteger, and goes out through the decimal call, which has its own
  // busy mark: a decimal and an integer edit can run side by side.
  if (!field || !AdminNumbers::ReadDecimal(field->text(), value)) {
    eng::Log::Error("\"" + (field ? field->text() : std::string()) + "\" is not a number; nothing is sent");
    return;
  }
  SettingsEditor::EditFloatSetting(this, name, value, Reload(), AdminCall::ErrorLine("Set settings error"));
}

void SettingsEditorHUD::SetInitialBalance() { SetInteger(_userInitialBalanceInputField, "userInitialBalance"); }
void SettingsEditorHUD::SetBuildDestroyMultiplexor() {
  SetDecimal(_buildDestroyMultiplexorInputField, "buildDestroyMultiplexor");
}
void SettingsEditorHUD::SetNewUserDwellerCount() { SetInteger(_newUserDwellerCountInputField, "newUserDwellerCount"); }
void SettingsEditorHUD::SetDwellerInitialBalance() {
  SetInteger(_dwellerInitialBalanceInputField, "dwellerInitialBalance");
}
void SettingsEditorHUD::SetPerkSellFeePercent() { SetInteger(_perkSellFeePercentInputField, "perkSellFeePercent"); }
void SettingsEditorHUD::SetDwellersIncreaseRate() { SetDecimal(_dwellersIncreaseRateInputField, "dwellersIncreaseRate"); }
void SettingsEditorHUD::SetDwellersDecreaseRate() { SetDecimal(_dwellersDecreaseRateInputField, "dwellersDecreaseRate"); }

void SettingsEditorHUD::SetLevels() {
  SettingsEditor::LevelTable table;
  // The level table is sent as one value, so every field of every row has to read; a single bad
  // one ends the method with nothing sent.
  for (const Level& row : _levels) {
    SettingsEditor::Level level;
    if (!ReadInteger(row.NewDwellersCountInputField, level.newDwellersCount) ||
        !ReadInteger(row.ExperinceThresholdInputField, level.experienceThreshold) ||
        !ReadInteger(row.BusinessRatingReqInputField, level.businessRatingReq))
      return;
    // emplace keeps the first entry and reports false for a name already present. With two rows
    // named level2 the second would otherwise be lost without a word.
    if (!table.emplace(row.Name, level).second) {
      eng::Log::Error("Two level rows edit " + row.Name + "; nothing is sent");
      return;
    }
  }
  // The edit names the table with a small first letter, while the list reply is read under
  // "LevelSettings".
  SettingsEditor::EditLevelsSetting(this, "levelSettings", table, Reload(), AdminCall::ErrorLine("Set settings error"));
}

void SettingsEditorHUD::AddProduct() {
  StoreProductEditor::IAPCreateRequest product;
  // Uses the token of the sign-in that Load made; the product buttons do not sign in themselves.
  product.token = AdminLoginController::Token();
  product.name = std::string("Small Tarvs Set");
  product.description = std::string("Money for the boss №1");
  product.productId = std::string("1st_tarvs_pack");
  product.platform = std::string("Android");
  product.amount = 0.99;
  product.currency = std::string("EUR");
  product.rewards.balance = 250000;
  // Empty callbacks: the screen neither reloads nor reacts to the result.
  StoreProductEditor::IAPCreate(this, product, {}, {});
}

void SettingsEditorHUD::EditProduct() {
  StoreProductEditor::IAPEditRequest change{AdminLoginController::Token(), {900000}};
  // Works on one fixed product id, not on the product that AddProduct has just created.
  StoreProductEditor::IAPEdit(this, kTestProductId, change, {}, {});
}

void SettingsEditorHUD::GetProducts() { StoreProductEditor::IAPsGet(this, {}, {}); }
