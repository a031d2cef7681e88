// The pop-ups of the start-up's hand-over: "UI/LastBankroupt", "UI/CheckReportDialog", "UI/LevelUpMessage".
#include "app/templates/card_builder.h"
#include "app/templates/hud_widgets_template.h"
#include "app/templates/ui_templates.h"
#include "engine/text/localization.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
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
  // Window can be any component with a _hideButton that accepts the card's button; nothing else of
  // it is used here.
  auto* window = root.Add<Window>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {940, 900}, Localization::Get(keyPrefix + "_Title"),
                        Localization::Get(keyPrefix + "_Ok"));
  AddCardText(card, Localization::Get(keyPrefix + "_Text"), 44, 180, 520);
  window->_hideButton = card.button;
}

// The prefix resolves to the keys "LastBankroupt_Title", "LastBankroupt_Text" and
// "LastBankroupt_Ok".
void BuildLastBankroupt(UiNode root) { BuildNotice<PopUpAfterBankrouptDialog>(root, "LastBankroupt"); }
// A line of the report at top: its title on the left, its figure on the right; the line's object.
eng::GameObject* ReportLine(const Card& card, const char* name, float top, const std::string& title,
                            eng::Handle<eng::ui::Text>& value) {
  // The line hangs from the top centre of the panel and top counts downwards. Its 820 units leave
  // 60 on each side of a card 940 wide.
  UiNode line = card.panel.Child(name).Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -top}).Size({820, 90});
  line.AddImage("", eng::Color(0.19f, 0.18f, 0.22f, 1));
  // The line is split at 60 percent: before the insets, 492 units go to the title and 328 to the
  // figure.
  eng::ui::Text* label = line.Child("Label").Anchors({0, 0}, {0.6f, 1}).Position({30, 0}).Size({-30, 0}).AddText(title, 38);
  label->SetAlignment(eng::ui::TextAnchor::MiddleLeft);
  eng::ui::Text* figure = line.Child("Value").Anchors({0.6f, 0}, {1, 1}).Position({-15, 0}).Size({-30, 0}).AddText("", 40);
  figure->SetAlignment(eng::ui::TextAnchor::MiddleRight);
  // The handle is passed by reference, so this fills the caller's field. The figure itself is
  // still empty and is written later through that handle.
  value = figure;
  return line.object();
}

void BuildCheckReport(UiNode root) {
  auto* window = root.Add<CheckReportDialog>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {940, 1080}, Localization::Get("CheckReport_Title"),
                        Localization::Get("CheckReport_Ok"));
  AddCardText(card, Localization::Get("CheckReport_Text"), 38, 150, 120);
  // The lines stand 105 apart, 90 for the line and 15 for the gap: 300, 405, 510 and 615. The
  // window keeps the objects of the first three as well as their figures; for the total it keeps
  // only the figure.
  window->_dwellersContainer = ReportLine(card, "Dwellers", 300, Localization::Get("CheckReport_Dwellers"), window->_totalDwellers);
  window->_stolenBuisnessContainer = ReportLine(card, "Stolen", 405, Localization::Get("CheckReport_Stolen"), window->_totalStolenBuisness);
  window->_stolenMafiaContainer = ReportLine(card, "Racket", 510, Localization::Get("CheckReport_Racket"), window->_totalStolenMafia);
  ReportLine(card, "Total", 615, Localization::Get("CheckReport_Total"), window->_totalTarvs);
  // This has to follow the ReportLine call above, which is what sets _totalTarvs.
  window->_totalTarvs->SetColor(eng::Color(1, 0.82f, 0.35f, 1));
  // The total ends at 615 + 90 = 705, so the button at 750 stands 45 below it.
  UiNode detailed = card.panel.Child("Detailed").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -750}).Size({600, 110});
  detailed.AddImage("", eng::Color(0.3f, 0.42f, 0.7f, 1));
  detailed.Child("Label").Stretch().AddText(Localization::Get("CheckReport_Detailed"), 42)->SetAlignment(eng::ui::TextAnchor::MiddleCenter);
  window->_showDetailed = detailed.AddButton();
  window->_hideButton = card.button;
}

void BuildLevelUp(UiNode root) {
  auto* window = root.Add<PopUpLevelUp>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {800, 960}, Localization::Get("LevelUp_Title"),
                        Localization::Get("LevelUp_Ok"));
  eng::ui::Text* level = AddCardText(card, "", 180, 200, 300);
  level->SetColor(eng::Color(1, 0.82f, 0.35f, 1));
  // The level text is created empty and larger than the other card texts; the number is put in
  // through this field.
  window->_levelReachedTextArea = level;
  window->_hideButton = card.button;
  // What the new level unlocks.
  BuildLevelUnlocks(card.panel.Child("Unlocks").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -500}).Size({560, 150}), false);
}
}  // namespace

eng::Template LastBankrouptTemplate() { return eng::ui::UiTemplate("LastBankroupt", BuildLastBankroupt); }
// The template name and the key prefix differ here: the template is "CheckReportDialog" but its
// texts start with "CheckReport_". The same holds for "LevelUpMessage" and "LevelUp_", so renaming
// one does not rename the other.
eng::Template CheckReportDialogTemplate() { return eng::ui::UiTemplate("CheckReportDialog", BuildCheckReport); }
eng::Template LevelUpMessageTemplate() { return eng::ui::UiTemplate("LevelUpMessage", BuildLevelUp); }
