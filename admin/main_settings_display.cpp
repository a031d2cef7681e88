/*
 * Carries values between the loaded settings reply and typed input rows. While the component is
 * enabled, each new reply runs UpdateParams, which turns the reply's data into JSON, hands every
 * row the value under its field and binds its button. A press goes the other way: SaveParam reads
 * the row's input and Save passes the typed value to MainConfigSetter under ParamName.
 */
#include "admin/main_settings_display.h"

#include "admin/admin_numbers.h"
#include "admin/main_config_setter.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/json/json_write.h"
#include "engine/ui/text.h"

namespace {
void Save(const std::string& name, eng::json::Document value) {
  if (!MainConfigSetter::Instance) {
    eng::Log::Error("No configuration editor to save " + name);
    return;
  }
  MainConfigSetter::Instance->SettingsSet(name, std::move(value));
}

void CannotParse(const std::string& name) { eng::Log::Error("Cannot parse param " + name); }
}  // namespace

void MainSettingsDisplay::Parametr::Init() {
  if (!applyButton) return;
  // Init runs again on each redraw, so the earlier listener has to go first; otherwise a row drawn
  // three times would save three times for one press.
  applyButton->onClick.RemoveAllListeners();
  applyButton->onClick.AddListener([this] { SaveParam(); });
  if (auto* label = applyButton->gameObject()->GetComponentInChildren<eng::ui::Text>()) label->SetText("Set " + ParamName);
}

void MainSettingsDisplay::IntParametr::SetValue(const eng::json::Document& value) {
  if (InputField && value.is_number()) InputField->SetText(std::to_string(value.get<int64_t>()));
}

void MainSettingsDisplay::IntParametr::SaveParam() {
  int64_t value = 0;
  // Text that does not read as an integer ends here with a log line, before anything reaches Save.
  if (!InputField || !AdminNumbers::ReadInteger(InputField->text(), value)) return CannotParse(ParamName);
  Save(ParamName, value);
}

void MainSettingsDisplay::FloatParametr::SetValue(const eng::json::Document& value) {
  if (InputField && value.is_number()) InputField->SetText(AdminNumbers::FormatDecimal(value.get<double>()));
}

void MainSettingsDisplay::FloatParametr::SaveParam() {
  double value = 0;
  if (!InputField || !AdminNumbers::ReadDecimal(InputField->text(), value)) return CannotParse(ParamName);
  Save(ParamName, value);
}

void MainSettingsDisplay::BoolParametr::SetValue(const eng::json::Document& value) {
  if (InputField && value.is_boolean()) InputField->SetIsOn(value.get<bool>());
}

void MainSettingsDisplay::BoolParametr::SaveParam() { Save(ParamName, InputField && InputField->isOn()); }

void MainSettingsDisplay::OnEnable() {
  MainConfigSetter::OnSettingsResponseChanged.Add(this, [this] { UpdateParams(); });
}

// Removes by the owner key given to Add. The listener holds a plain this, so it must not outlast
// the component's enabled time.
void MainSettingsDisplay::OnDisable() { MainConfigSetter::OnSettingsResponseChanged.Remove(this); }

void MainSettingsDisplay::UpdateParams() {
  if (!MainConfigSetter::Instance) return;
  const eng::json::Document data = eng::json::ToJson(MainConfigSetter::Instance->CurrentSettingsResponse.data);
  for (Row& row : _rows) {
    if (!row.parametr) continue;
    // A setting absent from the record leaves the row's input as it was, yet its button is still
    // bound below.
    if (data.contains(row.field)) row.parametr->SetValue(data[row.field]);
    row.parametr->Init();
  }
}
