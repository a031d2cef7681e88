#pragma once
// The building-type editor screen: a row per enabled type and per disabled type (each list newest row
// first), an empty row to create a type, "Update all enabled" (sends every enabled row in turn, then loads
// again) and display by one, which shows one enabled row at a time, counted in reply order.
#include <functional>
#include <string>
#include <vector>

#include "admin/build_editor.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/task.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class BuildsEditorHUDUnit;

class BuildsEditorHUD : public eng::Component {
 public:
  void Start() override { StartInit(); }
  void OnEnable() override;

  void StartInit();
  // Signs in and sends one type's fields; onEnd(true) after a successful edit, onEnd(false) after a failure.
  void EditBuild(const std::string& buildTypeId, BuildEditor::BuildFields fields, std::function<void(bool)> onEnd);
  // Signs in and creates a type; success loads the screen again.
  void AddBuild(BuildEditor::BuildFields fields);
  void UpdateAllEnabledBuilds();
  void ChangeDisplayType(bool displayOnlyOne);
  void FlipDisplayType() { ChangeDisplayType(!_displayOnlyOne); }
  void ChangeIndex(int delta);
  void UpdateWindows();

  bool UpdateNow() const { return _updateNow; }
  void SetUpdateNow(bool updating);

  eng::Handle<eng::GameObject> _updateIndicator;
  eng::Template _defaultEnabledBuildUnit, _defaultDisabledBuildUnit;
  eng::Handle<eng::Transform> _enabledParent, _disabledParent;
  eng::Handle<BuildsEditorHUDUnit> _addUnit;
  eng::Handle<eng::ui::Button> _UpdateAllEnabledBuilds, _changeDisplayType, _nextButton, _prevButton;
  eng::Handle<eng::ui::Text> _buttonText;

  int _currentIndex = 0;
  bool _displayOnlyOne = false;
  std::vector<eng::Handle<BuildsEditorHUDUnit>> _allEnabledBuilds, _allDisabledBuilds;

 private:
  void DestroyRows();
  void FillRows(bool disabled);
  eng::Task UpdateAllProcess();

  bool _updateNow = false;
  eng::TaskHandle _updateAllEnabledBuildsProcess;
};
