#pragma once
// One row of the perk editor: a needed perk and the produced perk that is its first antipod, with both
// names and durations, the produced perk's cost and the disabled toggle. Edit sends the pair, Add creates
// a new pair from the fields; both buttons wait until all five fields hold text.
#include <optional>

#include "admin/perk_editor.h"
#include "core/ui/window_action.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"

class PerksEditorHUDUnit : public eng::Component {
 public:
  void Init(const PerkEditor::Perk& posPerk, const PerkEditor::Perk& negPerk, bool isDisabled);
  // Sends the pair as the fields show it, then onDone; a field that does not read ends it (false).
  bool EditPerk(Callback onDone = {});
  void AddPerk();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  eng::Handle<eng::ui::InputField> _positiveNameInputField, _negativeNameInputField, _positiveDurationInputField,
      _negativeDurationInputField, _costInputField;
  eng::Handle<eng::ui::Toggle> _disabledToggle;
  eng::Handle<eng::ui::Button> _editButton, _addButton;
  PerkEditor::Perk _posPerk, _negPerk;

 private:
  // The five fields read into a pair; none when one does not read as a whole number.
  std::optional<PerkEditor::AddPerkPairRequest> ReadFields() const;
  eng::ui::UiListenerId _editListener{}, _addListener{};
};
