// The quest window "UI/QuestUI": a full-screen panel with its title, the quest list area and a back button.
#include "app/templates/ui_templates.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "tutorial/second_quest_ui.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

void BuildQuestUi(UiNode root) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kMainLayer);
  auto* window = root.Add<SecondQuestUI>();
  root.Child("Background").Stretch().AddImage("UI/Panels/Screen", Color(0.11f, 0.1f, 0.14f, 0.97f));
  eng::ui::Text* title = root.Child("Title").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Position({0, -80}).Size({-80, 110})
                             .AddText(Localization::Get("QuestUI_Title"), 72);
  title->SetAlignment(TextAnchor::MiddleCenter);
  title->SetColor(Color(1, 0.82f, 0.35f, 1));
  eng::ui::Text* list = root.Child("List").Anchors({0, 0.3f}, {1, 0.85f}).Size({-120, 0})
                            .AddText(Localization::Get("QuestUI_Empty"), 46);
  list->SetAlignment(TextAnchor::MiddleCenter);

  UiNode back = root.Child("Back").Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Position({0, 90}).Size({520, 150});
  back.AddImage("UI/Buttons/Green", Color(0.24f, 0.7f, 0.35f, 1));
  window->_backButton = back.AddButton();
  back.Child("Label").Stretch().AddText(Localization::Get("QuestUI_Back"), 52)->SetAlignment(TextAnchor::MiddleCenter);
}
}  // namespace

eng::Template QuestUiTemplate() { return eng::ui::UiTemplate("QuestUI", BuildQuestUi); }
