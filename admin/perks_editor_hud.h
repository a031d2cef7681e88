#pragma once
// The perk editor screen: one row per needed perk that has its first antipod in the same list (enabled
// pairs, then disabled ones; each list shown newest row first), an empty row to create a pair, and "Edit
// all", which sends the enabled rows one after another and then loads the screen again.
#include <vector>

#include "admin/perk_editor.h"
#include "core/ui/window_action.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"

class PerksEditorHUDUnit;

class PerksEditorHUD : public eng::Component {
 public:
  void Start() override { StartInit(); }

  // Rebuilds the rows from the server, after a sign-in of its own.
  void StartInit();
  void EditAllPerks();
  // Signs in, then edits the pair: needed perk first when it is disabled, produced perk first otherwise;
  // onDone after both (none: load the screen again).
  void EditPerk(const PerkEditor::Perk& posPerk, const PerkEditor::Perk& negPerk, bool isDisabled,
                Callback onDone = {});
  void AddPerk(const PerkEditor::AddPerkPairRequest& pair);

  eng::Template _defaultEnabledPerkUnit, _defaultDisabledPerkUnit;
  eng::Handle<eng::Transform> _enabledParent, _disabledParent;
  eng::Handle<PerksEditorHUDUnit> _addUnit;
  eng::Handle<eng::ui::Button> _editAllEnablePerksButton;
  std::vector<eng::Handle<PerksEditorHUDUnit>> _allEnabledPerks, _allDisabledPerks;

 private:
  void DestroyRows();
  void FillRows(bool disabled);
  void EditNextRow(size_t index);
};
