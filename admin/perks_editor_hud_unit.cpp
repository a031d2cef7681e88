/*
 * Moves one pair of perks between the row's input fields and the screen that holds the row. Init
 * fills the fields and keeps both perks, so an edit overwrites just the five values read from the
 * fields and passes the rest of each perk on as it came. Both buttons go through ReadFields, which
 * either gives a complete request or stops the action. The request then goes to the PerksEditorHUD
 * found among the parents, which does the sending.
 */
#include "admin/perks_editor_hud_unit.h"

#include "admin/admin_numbers.h"
#include "admin/perks_editor_hud.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace {
bool Filled(const eng::Handle<eng::ui::InputField>& field) { return field && !field->text().empty(); }

bool ReadWhole(const eng::Handle<eng::ui::InputField>& field, const char* what, int64_t& out) {
  if (field && AdminNumbers::ReadInteger(field->text(), out)) return true;
  eng::Log::Error(std::string("Perk row: the ") + what + " \"" + (field ? field->text() : "") +
                  "\" is not a whole number; nothing is sent");
  return false;
}

PerksEditorHUD* ScreenOf(eng::Component* row) {
  return row->gameObject()->GetComponentInParent<PerksEditorHUD>();
}
}  // namespace

void PerksEditorHUDUnit::Init(const PerkEditor::Perk& posPerk, const PerkEditor::Perk& negPerk, bool isDisabled) {
  _posPerk = posPerk;
  _negPerk = negPerk;
  if (_positiveNameInputField) _positiveNameInputField->SetText(std::string(posPerk.name.Text()));
  if (_negativeNameInputField) _negativeNameInputField->SetText(std::string(negPerk.name.Text()));
  if (_positiveDurationInputField) _positiveDurationInputField->SetText(std::to_string(posPerk.duration));
  if (_negativeDurationInputField) _negativeDurationInputField->SetText(std::to_string(negPerk.duration));
  if (_costInputField) _costInputField->SetText(std::to_string(posPerk.cost));
  if (_disabledToggle) _disabledToggle->SetIsOn(isDisabled);
}

void PerksEditorHUDUnit::OnEnable() {
  // The listeners hold a handle and test it at the click, so a click that arrives after the row is
  // gone does nothing.
  eng::Handle<PerksEditorHUDUnit> self(this);
  if (_editButton) _editListener = _editButton->onClick.AddListener([self] { if (self) self->EditPerk(); });
  if (_addButton) _addListener = _addButton->onClick.AddListener([self] { if (self) self->AddPerk(); });
}

void PerksEditorHUDUnit::OnDisable() {
  // Uses the ids kept by OnEnable. Without the removal, a row that is disabled and enabled again
  // would answer one click twice.
  if (_editButton) _editButton->onClick.RemoveListener(_editListener);
  if (_addButton) _addButton->onClick.RemoveListener(_addListener);
}

void PerksEditorHUDUnit::Update() {
  // Tests for text, not for numbers: "abc" as the cost enables the buttons, and ReadWhole refuses
  // it at the click.
  const bool ready = Filled(_positiveNameInputField) && Filled(_negativeNameInputField) &&
                     Filled(_positiveDurationInputField) && Filled(_negativeDurationInputField) &&
                     Filled(_costInputField);
  if (_editButton) _editButton->SetInteractable(ready);
  if (_addButton) _addButton->SetInteractable(ready);
}

std::optional<PerkEditor::AddPerkPairRequest> PerksEditorHUDUnit::ReadFields() const {
  PerkEditor::AddPerkPairRequest pair;
  // Stops at the first field that does not read, so one click logs at most one bad field.
  if (!ReadWhole(_positiveDurationInputField, "produced duration", pair.durationPositive) ||
      !ReadWhole(_costInputField, "cost", pair.cost) ||
      !ReadWhole(_negativeDurationInputField, "needed duration", pair.durationNegative))
    return std::nullopt;
  pair.namePositive = _positiveNameInputField ? _positiveNameInputField->text() : "";
  pair.nameNegative = _negativeNameInputField ? _negativeNameInputField->text() : "";
  return pair;
}

bool PerksEditorHUDUnit::EditPerk(Callback onDone) {
  const auto fields = ReadFields();
  PerksEditorHUD* screen = ScreenOf(this);
  // The kept perks change only after both checks pass. On false, onDone is dropped without a call,
  // so a caller that chains rows has to go on or stop by itself.
  if (!fields || !screen) return false;
  _posPerk.name = fields->namePositive;
  _posPerk.duration = fields->durationPositive;
  _posPerk.cost = fields->cost;
  _negPerk.name = fields->nameNegative;
  _negPerk.duration = fields->durationNegative;
  // A row without a toggle counts as enabled.
  screen->EditPerk(_posPerk, _negPerk, _disabledToggle && _disabledToggle->isOn(), std::move(onDone));
  return true;
}

void PerksEditorHUDUnit::AddPerk() {
  const auto fields = ReadFields();
  PerksEditorHUD* screen = ScreenOf(this);
  if (fields && screen) screen->AddPerk(*fields);
}
