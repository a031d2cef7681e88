// "UI/PolicySign": the first-run privacy consent card with its accept button.
#include "app/templates/ui_templates.h"
#include "core/account/pop_up_policy_sign.h"
#include "core/ui/alpher.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"

namespace {
using eng::Color;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

void BuildPolicySign(UiNode root) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kPopUp);
  auto* group = root.Add<eng::ui::CanvasGroup>();
  root.Child("Background").Stretch().AddImage("UI/Backgrounds/Dim", Color(0, 0, 0, 0.6f));
  auto* window = root.Add<PopUpPolicySign>();

  UiNode panel = root.Child("Panel").Size({940, 1100});
  panel.AddImage("UI/Panels/DialogCard", Color(0.13f, 0.12f, 0.15f, 1));
  UiNode title = panel.Child("Title").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Position({0, -40}).Size({-80, 90});
  eng::ui::Text* titleText = title.AddText(eng::Localization::Get("PolicySign_Title"), 60);
  titleText->SetAlignment(TextAnchor::MiddleCenter);
  titleText->SetColor(Color(1, 0.82f, 0.35f, 1));
  UiNode body = panel.Child("Policy").Anchors({0, 0}, {1, 1}).Position({0, 10}).Size({-100, -380});
  body.AddText(eng::Localization::Get("PolicySign_Text"), 42)->SetAlignment(TextAnchor::MiddleCenter);

  UiNode accept = panel.Child("AccessButton").Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Position({0, 60}).Size({520, 140});
  accept.AddImage("UI/Buttons/Green", Color(0.24f, 0.7f, 0.35f, 1));
  window->_accessButton = accept.AddButton();
  accept.Child("Label").Stretch().AddText(eng::Localization::Get("PolicySign_Accept"), 50)->SetAlignment(TextAnchor::MiddleCenter);

  root.Add<Alpher>()->SetGroup(group);
}
}  // namespace

eng::Template PolicySignTemplate() { return eng::ui::UiTemplate("PolicySign", BuildPolicySign); }
