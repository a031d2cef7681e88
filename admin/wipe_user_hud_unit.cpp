/*
 * Fills a row and passes its click on to the editor, which asks the question; nothing is wiped
 * from here.
 */
#include "admin/wipe_user_hud_unit.h"

#include "admin/wipe_editor.h"
#include "engine/core/game_object.h"

void WipeUserHUDUnit::Init(const std::string& id, const std::string& userName) {
  _label = id + "_" + userName;
  gameObject()->SetName(_label);
  if (_idTextArea) _idTextArea->SetText(_label);
  if (!_wipeButton) return;
  // A row filled again must not keep asking about its earlier id.
  _wipeButton->onClick.RemoveAllListeners();
  eng::Handle<WipeUserHUDUnit> self(this);
  // The id is copied, while _wipeEditor is read at the click and so may be set after Init.
  _wipeButton->onClick.AddListener([self, id] {
    if (self && self->_wipeEditor) self->_wipeEditor->AskClear(id, self->_label);
  });
}
