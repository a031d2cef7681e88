#pragma once
// One row of the building-type editor: every field of a type, its dweller limits (as many fields as the
// type has limits), a perk cell for each enabled perk (the type's own first) and for each other perk the
// type names, the property
// pager and the disabled toggle. Edit sends the row as it stands; Add creates a new type from it. Both
// buttons wait until the fields that must hold text do.
#include <optional>
#include <string>
#include <vector>

#include "admin/build_editor.h"
#include "admin/builds_editor_properties.h"
#include "core/ui/window_action.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"

class BuildsEditorPerkUnitHUD;

class BuildsEditorHUDUnit : public eng::Component {
 public:
  using Properties = BuildsEditorProperties;
  // Limit fields of an empty row.
  static constexpr size_t kNewTypeLimits = 2;

  void Init(const BuildEditor::BuildType& buildType, bool isDisabled);
  // Empties the fields and shows every enabled perk at 0, for a new type.
  void InitEmptyPerks();
  // Sends the row; initAfter loads the screen again afterwards. onEnd runs after the edit, with true for a
  // success. False when a field does not read and nothing was sent.
  bool EditBuild(bool initAfter, std::function<void(bool)> onEnd = {});
  void AddBuild();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  eng::Handle<eng::ui::InputField> _nameInputField, _descriptionInputField, _buildCategoryInputField,
      _dwellerCategoryInputField, _priceInputField, _dwellersRentInputField, _landRentInputField,
      _buildingTimeInputField, _minimalLevelInputField;
  // The template's limit fields; a row shows as many as its type has.
  std::vector<eng::Handle<eng::ui::InputField>> _dwellersLimits;
  eng::Handle<eng::ui::Toggle> _disabledToggle;
  eng::Handle<eng::ui::Button> _editButton, _addButton;
  eng::Template _defaultPerkUnitGO;
  eng::Handle<eng::Transform> _perksParent;
  std::vector<eng::Handle<BuildsEditorPerkUnitHUD>> _perks;
  BuildEditor::BuildType _buildType;
  Properties _properties;

 private:
  void ShowLimits(const std::vector<int32_t>& limits);
  void AddPerkRow(const std::string& name, const std::string& perkId, int64_t count, double need);
  // The row read into the fields a call sends; none when a field does not read.
  std::optional<BuildEditor::BuildFields> ReadFields(bool withLevel) const;
  std::vector<eng::ui::InputField*> ShownLimits() const;

  eng::ui::UiListenerId _editListener{}, _addListener{};
};
