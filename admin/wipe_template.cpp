// The wipe tool "Admin/WipeEditor": the street owners' rows with their wipe buttons, the whole-database
// button in the title bar, and the question every wipe asks first.
#include "admin/admin_templates.h"
#include "admin/admin_widgets.h"
#include "admin/wipe_editor.h"
#include "admin/wipe_user_hud_unit.h"
#include "engine/ui/image.h"

namespace {
using eng::Color;
using eng::ui::UiNode;
namespace w = admin_widgets;

const Color kDanger(0.72f, 0.22f, 0.2f, 1);

// Makes one row, anchored and pivoted at its top left corner. The button starts 240 left of the
// screen's right edge and is 180 wide, so it ends 20 inside the row, which is itself 40 narrower
// than the screen. The unit's _wipeEditor is not set here, and the row's click does nothing until
// it is.
eng::Template WipeRow() {
  return eng::ui::UiTemplate("Admin/WipeRow", [](UiNode root) {
    root.Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Size({w::kScreenWidth - 40, 60});
    root.AddImage("", Color(0.14f, 0.16f, 0.22f, 1));
    auto* unit = root.Add<WipeUserHUDUnit>();
    unit->_idTextArea = w::Label(root, "", 20, 8, 1400, 44, 24);
    unit->_wipeButton = w::Button(root, "Wipe", w::kScreenWidth - 240, 8, 180, 44, kDanger);
  });
}

// The panel stretches over its parent, with the question box placed inside the dimming image.
void BuildConfirmPanel(UiNode root, WipeEditor* editor) {
  UiNode panel = root.Child("Confirm").Stretch();
  panel.AddImage("", Color(0, 0, 0, 0.6f));
  UiNode box = w::Place(panel, "Question", 460, 360, 1000, 320);
  box.AddImage("", Color(0.16f, 0.14f, 0.16f, 1));
  editor->_confirmText = w::Label(box, "", 40, 30, 920, 60, 28, Color(1, 0.85f, 0.8f, 1));
  editor->_confirmWordField = w::Field(box, "Confirmation word", 40, 110, 400);
  // The listeners hold a handle instead of the raw pointer, so a click that comes after the editor
  // is destroyed is ignored.
  eng::Handle<WipeEditor> self(editor);
  editor->_confirmButton = w::Button(box, "Confirm wipe", 40, 240, 300, 56, kDanger);
  editor->_confirmButton->onClick.AddPersistentListener([self] {
    if (self) self->Confirm();
  });
  editor->_cancelButton = w::Button(box, "Cancel", 660, 240, 300, 56, Color(0.35f, 0.35f, 0.42f, 1));
  editor->_cancelButton->onClick.AddPersistentListener([self] {
    if (self) self->Cancel();
  });
  editor->_confirmPanel = panel.object();
  // Switched off only once its children are built and stored in the editor, so the tool opens
  // without a question.
  panel.object()->SetActive(false);
}

void BuildWipeEditor(UiNode root) {
  root.Stretch();
  auto* editor = root.Add<WipeEditor>();
  UiNode bar = w::TitleBar(root, "Wipe tool");
  editor->_allWipeButton = w::Button(bar, "Wipe all", w::kScreenWidth - 260, 16, 240, 48, kDanger);
  // Start and height add up to 1060 whatever kBarHeight is, which leaves 20 of the 1080 free below
  // the list.
  editor->_unitsParent = w::RowList(root, "Street owners", w::kBarHeight + 16,
                                    1080 - w::kBarHeight - 36);
  editor->_defaultUnit = WipeRow();
  BuildConfirmPanel(root, editor);
}
}  // namespace

eng::Template WipeEditorTemplate() { return eng::ui::UiTemplate("Admin/WipeEditor", BuildWipeEditor); }
