/*
 * Holds one perk's two counts as plain text in input fields and parses them only when the row is
 * read for sending.
 */
#include "admin/builds_editor_perk_unit_hud.h"

#include "admin/admin_numbers.h"
#include "admin/perk_editor.h"
#include "engine/math/color.h"

void BuildsEditorPerkUnitHUD::Init(const std::string& perkName, const std::string& perkId, int64_t count,
                                   double need) {
  _perkId = perkId;
  PerkEditor::Perk perk;
  // A perk that the lookup does not find counts as not positive, so its label is red.
  _isPositive = PerkEditor::GetPerkByPerkId(perkId, perk) && perk.perkType.Text() == "positive";
  if (_labelTextArea) {
    _labelTextArea->SetText(perkName);
    _labelTextArea->SetColor(_isPositive ? eng::Color(0.45f, 0.9f, 0.45f, 1) : eng::Color(0.95f, 0.45f, 0.4f, 1));
  }
  if (_countInputField) _countInputField->SetText(std::to_string(count));
  if (_needInputField) _needInputField->SetText(AdminNumbers::FormatDecimal(need));
}

// A missing input field gives false like unreadable text, which makes the whole row refuse to
// send.
bool BuildsEditorPerkUnitHUD::GetPerkCount(int64_t& count) const {
  return _countInputField && AdminNumbers::ReadInteger(_countInputField->text(), count);
}

bool BuildsEditorPerkUnitHUD::GetNeedCount(double& need) const {
  return _needInputField && AdminNumbers::ReadDecimal(_needInputField->text(), need);
}
