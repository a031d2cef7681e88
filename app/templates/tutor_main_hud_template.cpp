// "UI/TutorMainMainHUD": the main HUD's stand-in of the scripted first building: the money block top right
// and the bottom bar's settings, building and home buttons, none of them taking taps, over a touch pad that
// leaves the map to the camera.
#include "app/templates/ui_templates.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "tutorial_scripted/tutor_main_main_hud.h"

namespace {
using eng::Color;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

const Color kPanel(0.1f, 0.09f, 0.12f, 0.86f);

eng::ui::Button* BarButton(UiNode bar, const char* name, float x, const char* textKey) {
  UiNode node = bar.Child(name).Anchors({x, 0.5f}, {x, 0.5f}).Size({200, 180});
  node.AddImage("UI/HUD/Disc", Color(0.25f, 0.24f, 0.3f, 1));
  eng::ui::Button* button = node.AddButton();
  button->SetInteractable(false);
  node.Child("Label").Stretch().AddText(eng::Localization::Get(textKey), 34)->SetAlignment(TextAnchor::MiddleCenter);
  return button;
}

void Build(UiNode root) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kMainLayer);
  auto* hud = root.Add<TutorMainMainHUD>();
  UiNode pad = root.Child("TouchPad").Stretch();
  hud->_touchPadGO = pad.object();

  UiNode money = root.Child("Money").Anchors({1, 1}, {1, 1}).Pivot({1, 1}).Position({-24, -24}).Size({370, 112});
  money.AddImage("", kPanel)->SetRaycastTarget(false);
  hud->_moneyBlock = money.object();

  UiNode bar = root.Child("BottomBar").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, 236});
  bar.AddImage("", kPanel);
  hud->_settingsButton = BarButton(bar, "Settings", 0.15f, "MainHUD_Menu");
  hud->_buildingButton = BarButton(bar, "Build", 0.5f, "MainHUD_Build");
  hud->_goToHomeButton = BarButton(bar, "Home", 0.85f, "MainHUD_Home");
}
}  // namespace

eng::Template TutorMainHudTemplate() { return eng::ui::UiTemplate("TutorMainMainHUD", Build); }
