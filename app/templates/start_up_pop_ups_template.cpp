// The pop-ups of the start-up's hand-over: "UI/LastBankroupt", "UI/CheckReportDialog", "UI/LevelUpMessage".
#include "app/templates/card_builder.h"
#include "app/templates/hud_widgets_template.h"
#include "app/templates/ui_templates.h"
#include "engine/text/localization.h"
#include "engine/ui/text.h"
#include "screens/check_report_dialog.h"
#include "screens/pop_up_after_bankroupt_dialog.h"
#include "screens/pop_up_level_up.h"

namespace {
using eng::Localization;
using eng::ui::UiNode;

// A card with a title, a message and a closing button; texts by key prefix (prefix + "_Title", ...).
template <class Window>
void BuildNotice(UiNode root, const std::string& keyPrefix) {
  auto* window = root.Add<Window>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {940, 900}, Localization::Get(keyPrefix + "_Title"),
                        Localization::Get(keyPrefix + "_Ok"));
  AddCardText(card, Localization::Get(keyPrefix + "_Text"), 44, 180, 520);
  window->_hideButton = card.button;
}

void BuildLastBankroupt(UiNode root) { BuildNotice<PopUpAfterBankrouptDialog>(root, "LastBankroupt"); }
void BuildCheckReport(UiNode root) { BuildNotice<CheckReportDialog>(root, "CheckReport"); }

void BuildLevelUp(UiNode root) {
  auto* window = root.Add<PopUpLevelUp>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {800, 960}, Localization::Get("LevelUp_Title"),
                        Localization::Get("LevelUp_Ok"));
  eng::ui::Text* level = AddCardText(card, "", 180, 200, 300);
  level->SetColor(eng::Color(1, 0.82f, 0.35f, 1));
  window->_levelReachedTextArea = level;
  window->_hideButton = card.button;
  // What the new level unlocks.
  BuildLevelUnlocks(card.panel.Child("Unlocks").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -500}).Size({560, 150}), false);
}
}  // namespace

eng::Template LastBankrouptTemplate() { return eng::ui::UiTemplate("LastBankroupt", BuildLastBankroupt); }
eng::Template CheckReportDialogTemplate() { return eng::ui::UiTemplate("CheckReportDialog", BuildCheckReport); }
eng::Template LevelUpMessageTemplate() { return eng::ui::UiTemplate("LevelUpMessage", BuildLevelUp); }
