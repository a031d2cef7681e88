// The pop-ups of the start-up's hand-over: "UI/LastBankroupt", "UI/CheckReportDialog", "UI/LevelUpMessage".
#include "app/templates/card_builder.h"
#include "app/templates/ui_templates.h"
#include "engine/text/localization.h"
#include "engine/ui/text.h"
#include "screens/check_report_dialog.h"
#include "screens/pop_up_after_bankroupt_dialog.h"
#include "screens/pop_up_level_up.h"

namespace {
using eng::Localization;
using eng::ui::UiNode;

void BuildLastBankroupt(UiNode root) {
  auto* window = root.Add<PopUpAfterBankrouptDialog>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {940, 900}, Localization::Get("LastBankroupt_Title"),
                        Localization::Get("LastBankroupt_Ok"));
  AddCardText(card, Localization::Get("LastBankroupt_Text"), 44, 180, 520);
  window->_hideButton = card.button;
}

void BuildCheckReport(UiNode root) {
  auto* window = root.Add<CheckReportDialog>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {940, 900}, Localization::Get("CheckReport_Title"),
                        Localization::Get("CheckReport_Ok"));
  AddCardText(card, Localization::Get("CheckReport_Text"), 44, 180, 520);
  window->_hideButton = card.button;
}

void BuildLevelUp(UiNode root) {
  auto* window = root.Add<PopUpLevelUp>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {800, 800}, Localization::Get("LevelUp_Title"),
                        Localization::Get("LevelUp_Ok"));
  eng::ui::Text* level = AddCardText(card, "", 180, 200, 300);
  level->SetColor(eng::Color(1, 0.82f, 0.35f, 1));
  window->_levelText = level;
  window->_hideButton = card.button;
}
}  // namespace

eng::Template LastBankrouptTemplate() { return eng::ui::UiTemplate("LastBankroupt", BuildLastBankroupt); }
eng::Template CheckReportDialogTemplate() { return eng::ui::UiTemplate("CheckReportDialog", BuildCheckReport); }
eng::Template LevelUpMessageTemplate() { return eng::ui::UiTemplate("LevelUpMessage", BuildLevelUp); }
