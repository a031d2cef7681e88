/*
 * Drives the screen through a chain of calls: sign in, fetch the perk list, fetch the enabled
 * types and build their rows, then do the same for the disabled types. Both type fetches are read
 * from the same LastBuildsResponse, so FillRows has to run in each reply's callback, before the
 * next request goes out. A successful add and a finished update pass both lead back to StartInit.
 * The callbacks hold a Handle to the screen and test it, since the screen can be destroyed while a
 * call is under way.
 */
#include "admin/builds_editor_hud.h"

#include <algorithm>
#include <memory>

#include "admin/admin_call.h"
#include "admin/admin_login_controller.h"
#include "admin/builds_editor_hud_unit.h"
#include "admin/perk_editor.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

// OnEnable runs again whenever the component is switched back on; without clearing first, one
// click on next would then move two rows.
void BuildsEditorHUD::OnEnable() {
  eng::Handle<BuildsEditorHUD> self(this);
  if (_changeDisplayType) {
    _changeDisplayType->onClick.RemoveAllListeners();
    _changeDisplayType->onClick.AddListener([self] { if (self) self->FlipDisplayType(); });
  }
  if (_nextButton) {
    _nextButton->onClick.RemoveAllListeners();
    _nextButton->onClick.AddListener([self] { if (self) self->ChangeIndex(1); });
  }
  if (_prevButton) {
    _prevButton->onClick.RemoveAllListeners();
    _prevButton->onClick.AddListener([self] { if (self) self->ChangeIndex(-1); });
  }
}

void BuildsEditorHUD::SetUpdateNow(bool updating) {
  _updateNow = updating;
  if (_updateIndicator) _updateIndicator->SetActive(updating);
}

void BuildsEditorHUD::DestroyRows() {
  for (auto* rows : {&_allEnabledBuilds, &_allDisabledBuilds}) {
    for (auto& row : *rows)
      if (row) eng::Destroy(row->gameObject());
    rows->clear();
  }
}

// Perks are fetched before any row is built, because a row's Init makes its cells from the last
// perk list.
void BuildsEditorHUD::StartInit() {
  SetUpdateNow(true);
  DestroyRows();
  eng::Handle<BuildsEditorHUD> self(this);
  auto disabledTypes = [self] {
    if (!self) return;
    self->FillRows(false);
    if (self->_addUnit) self->_addUnit->InitEmptyPerks();
    BuildEditor::Builds(self.get(), true, [self] {
      if (!self) return;
      self->FillRows(true);
      if (self->_UpdateAllEnabledBuilds) {
        self->_UpdateAllEnabledBuilds->onClick.RemoveAllListeners();
        self->_UpdateAllEnabledBuilds->onClick.AddListener([self] { if (self) self->UpdateAllEnabledBuilds(); });
      }
      self->ChangeDisplayType(false);
      self->SetUpdateNow(false);
    }, AdminCall::ErrorLine("Disabled builds geting error"));
  };
  AdminLoginController::Login(
      [self, disabledTypes] {
        if (!self) return;
        PerkEditor::GetPerksCatalog(self.get(), false, [self, disabledTypes] {
          if (self) BuildEditor::Builds(self.get(), false, disabledTypes, AdminCall::ErrorLine("Enabled builds geting error"));
        }, AdminCall::ErrorLine("Perks get error"));
      },
      AdminCall::ErrorLine("Login error"));
}

void BuildsEditorHUD::FillRows(bool disabled) {
  const eng::Template& rowTemplate = disabled ? _defaultDisabledBuildUnit : _defaultEnabledBuildUnit;
  eng::Transform* parent = (disabled ? _disabledParent : _enabledParent).get();
  auto& rows = disabled ? _allDisabledBuilds : _allEnabledBuilds;
  for (const BuildEditor::BuildType& type : BuildEditor::LastBuildsResponse.data.buildTypes) {
    eng::GameObject* object = eng::Instantiate(rowTemplate, parent);
    object->SetActive(true);
    // Each new row goes on top, so a reply of A, B, C is seen as C, B, A while the vector, and
    // with it _currentIndex, keeps A, B, C.
    object->transform()->SetAsFirstSibling();
    auto* row = object->GetComponent<BuildsEditorHUDUnit>();
    rows.emplace_back(row);
    row->Init(type, disabled);
  }
}

void BuildsEditorHUD::EditBuild(const std::string& buildTypeId, BuildEditor::BuildFields fields,
                                std::function<void(bool)> onEnd) {
  eng::Handle<BuildsEditorHUD> self(this);
  // Shared so that the copies of finish in the success and failure callbacks refer to one
  // function; an empty one is allowed.
  auto end = std::make_shared<std::function<void(bool)>>(std::move(onEnd));
  auto finish = [end](bool ok) {
    if (*end) (*end)(ok);
  };
  AdminLoginController::Login(
      [self, buildTypeId, fields, finish] {
        if (!self) return;
        BuildEditor::Edit(self.get(), buildTypeId, fields, [finish] { finish(true); }, [finish] {
          eng::Log::Error("Build edit error");
          finish(false);
        });
      },
      [finish] {
        eng::Log::Error("Login error");
        finish(false);
      });
}

void BuildsEditorHUD::AddBuild(BuildEditor::BuildFields fields) {
  eng::Handle<BuildsEditorHUD> self(this);
  AdminLoginController::Login(
      [self, fields] {
        if (!self) return;
        BuildEditor::Add(self.get(), fields, [self] { if (self) self->StartInit(); }, AdminCall::ErrorLine("Build add error"));
      },
      AdminCall::ErrorLine("Login error"));
}

void BuildsEditorHUD::UpdateAllEnabledBuilds() {
  if (_updateAllEnabledBuildsProcess) return;
  _updateAllEnabledBuildsProcess = StartCoroutine(UpdateAllProcess());
}

eng::Task BuildsEditorHUD::UpdateAllProcess() {
  SetUpdateNow(true);
  // The pass sleeps between rows, and a load in that time would clear the member vector under the
  // loop, so a copy is walked. Rows destroyed meanwhile turn into empty handles and are skipped.
  const auto rows = _allEnabledBuilds;
  for (const auto& row : rows) {
    if (!row) continue;
    // Set after the row's edit ends, whatever its outcome, so that one failing row does not stop the pass.
    auto ended = std::make_shared<bool>(false);
    // False means nothing was sent and the callback will not come, so waiting would never end.
    // Passing false for initAfter keeps a reload from destroying the rows still to be sent.
    if (!row->EditBuild(false, [ended](bool) { *ended = true; })) continue;
    eng::WaitUntil done([ended] { return *ended; });
    co_await done;
  }
  SetUpdateNow(false);
  _updateAllEnabledBuildsProcess = {};
  StartInit();
}

void BuildsEditorHUD::ChangeDisplayType(bool displayOnlyOne) {
  _displayOnlyOne = displayOnlyOne;
  _currentIndex = 0;
  if (_nextButton) _nextButton->gameObject()->SetActive(displayOnlyOne);
  if (_prevButton) _prevButton->gameObject()->SetActive(displayOnlyOne);
  UpdateWindows();
}

void BuildsEditorHUD::ChangeIndex(int delta) {
  // With 3 rows last is 2, so next at index 2 stays there. With no rows last is raised to 0, as
  // std::clamp needs an upper bound not below the lower.
  const int last = std::max(static_cast<int>(_allEnabledBuilds.size()) - 1, 0);
  _currentIndex = std::clamp(_currentIndex + delta, 0, last);
  UpdateWindows();
}

void BuildsEditorHUD::UpdateWindows() {
  const int count = static_cast<int>(_allEnabledBuilds.size());
  for (int i = 0; i < count; ++i)
    if (_allEnabledBuilds[i]) _allEnabledBuilds[i]->gameObject()->SetActive(!_displayOnlyOne || i == _currentIndex);
  // The label names what a click switches to and counts from zero: the first of 3 rows reads
  // Display all[0/2].
  if (_buttonText)
    _buttonText->SetText(_displayOnlyOne ? "Display all[" + std::to_string(_currentIndex) + "/" +
                                               std::to_string(count - 1) + "]"
                                         : "Display by one");
  if (_nextButton) _nextButton->SetInteractable(_currentIndex < count - 1);
  if (_prevButton) _prevButton->SetInteractable(_currentIndex > 0);
}
