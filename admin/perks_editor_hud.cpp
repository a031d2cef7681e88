/*
 * Shows perk pairs as rows in an enabled and a disabled panel and sends their edits through
 * PerkEditor. StartInit redraws everything: it clears the rows, logs in, loads the enabled list
 * and, from that success, the disabled one. The two loads share one reply record, so FillRows has
 * to read it before the next list replaces it. The lambdas hold a handle and test it, since the
 * component may be gone when a reply arrives.
 */
#include "admin/perks_editor_hud.h"

#include "admin/admin_call.h"
#include "admin/admin_login_controller.h"
#include "admin/perks_editor_hud_unit.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/core/log.h"

void PerksEditorHUD::DestroyRows() {
  // Walks pointers to the two members, so that clear empties the members themselves. A row's
  // handle may already be empty, hence the test before Destroy.
  for (auto* rows : {&_allEnabledPerks, &_allDisabledPerks}) {
    for (auto& row : *rows)
      if (row) eng::Destroy(row->gameObject());
    rows->clear();
  }
}

void PerksEditorHUD::StartInit() {
  DestroyRows();
  eng::Handle<PerksEditorHUD> self(this);
  AdminLoginController::Login(
      [self] {
        if (!self) return;
        PerkEditor::GetPerksCatalog(self.get(), false, [self] {
          if (!self) return;
          self->FillRows(false);
          PerkEditor::GetPerksCatalog(self.get(), true, [self] {
            if (!self) return;
            self->FillRows(true);
            if (self->_editAllEnablePerksButton) {
              // StartInit runs again after edits, and without this one press would start several
              // chains of edits. The button is bound only after both lists have arrived.
              self->_editAllEnablePerksButton->onClick.RemoveAllListeners();
              self->_editAllEnablePerksButton->onClick.AddListener([self] { if (self) self->EditAllPerks(); });
            }
          }, AdminCall::ErrorLine("Enabled perks geting error"));
        }, AdminCall::ErrorLine("Enabled perks geting error"));
      },
      AdminCall::ErrorLine("Login error"));
}

void PerksEditorHUD::FillRows(bool disabled) {
  const eng::Template& rowTemplate = disabled ? _defaultDisabledPerkUnit : _defaultEnabledPerkUnit;
  eng::Transform* parent = (disabled ? _disabledParent : _enabledParent).get();
  auto& rows = disabled ? _allDisabledPerks : _allEnabledPerks;
  for (const PerkEditor::Perk& perk : PerkEditor::LastPerksCatalogResponse.data.perks) {
    // A pair takes one row, built from its needed perk; the produced perk is found through the
    // first antipod.
    if (perk.perkType.Text() != "negative") continue;
    if (perk.antipods.empty()) {
      eng::Log::Warning("Needed perk " + perk._id.Text() + " has no antipod and gets no row");
      continue;
    }
    PerkEditor::Perk produced;
    // The partner must be in the list just loaded: a needed perk whose produced perk is missing
    // from it gets no row.
    if (!PerkEditor::GetPerkByPerkId(std::string(perk.antipods.front().Text()), produced)) continue;
    eng::GameObject* object = eng::Instantiate(rowTemplate, parent);
    object->SetActive(true);
    // Each row goes to the front, so perks A, B, C stand as C, B, A under the parent, while the
    // rows vector keeps the order A, B, C.
    object->transform()->SetAsFirstSibling();
    auto* row = object->GetComponent<PerksEditorHUDUnit>();
    rows.emplace_back(row);
    row->Init(produced, perk, disabled);
  }
}

void PerksEditorHUD::EditAllPerks() { EditNextRow(0); }

// Saves row by row, each row's callback starting the next, because PerkEditor refuses a second
// edit while one runs. With three rows of which row 1 does not read, row 0 is sent, its callback
// skips 1 and sends 2, and the callback after that arrives with index 3 and redraws.
void PerksEditorHUD::EditNextRow(size_t index) {
  eng::Handle<PerksEditorHUD> self(this);
  while (index < _allEnabledPerks.size()) {
    PerksEditorHUDUnit* row = _allEnabledPerks[index].get();
    if (row && row->EditPerk([self, index] { if (self) self->EditNextRow(index + 1); })) return;
    ++index;  // a row whose fields do not read is skipped
  }
  StartInit();
}

// Sends the two perks one after the other, the second only from the first one's success. Disabling
// starts with the needed perk, enabling with the produced one; if the second call fails, no needed
// perk is left enabled beside a produced perk that this edit disabled.
void PerksEditorHUD::EditPerk(const PerkEditor::Perk& posPerk, const PerkEditor::Perk& negPerk, bool isDisabled,
                              Callback onDone) {
  eng::Handle<PerksEditorHUD> self(this);
  // A caller's own callback replaces the redraw, which would destroy the rows, so a chain over
  // several rows can go on to its next one.
  Callback done = onDone ? std::move(onDone) : Callback([self] { if (self) self->StartInit(); });
  // The second perk of the chain, then done.
  auto second = [self, posPerk, negPerk, isDisabled, done] {
    if (!self) return;
    if (isDisabled) PerkEditor::PerksEdit(self.get(), posPerk, true, done, AdminCall::ErrorLine("Pos perk edit error"));
    else PerkEditor::PerksEdit(self.get(), negPerk, false, done, AdminCall::ErrorLine("Neg perk edit error"));
  };
  AdminLoginController::Login(
      [self, posPerk, negPerk, isDisabled, second] {
        if (!self) return;
        if (isDisabled) PerkEditor::PerksEdit(self.get(), negPerk, true, second, AdminCall::ErrorLine("Neg perk edit error"));
        else PerkEditor::PerksEdit(self.get(), posPerk, false, second, AdminCall::ErrorLine("Pos perk edit error"));
      },
      AdminCall::ErrorLine("Login error"));
}

// The pair is copied into the lambda because the login may answer after this method has returned.
// Only a successful addition redraws; a failure leaves the rows as they are.
void PerksEditorHUD::AddPerk(const PerkEditor::AddPerkPairRequest& pair) {
  eng::Handle<PerksEditorHUD> self(this);
  AdminLoginController::Login(
      [self, pair] {
        if (!self) return;
        PerkEditor::PerkAdd(self.get(), pair, [self] { if (self) self->StartInit(); }, AdminCall::ErrorLine("Perk add error"));
      },
      AdminCall::ErrorLine("Login error"));
}
