// "UI/SplashScreen": the full-screen loading picture with the game's name, the loading message, the loading
// bar and the version line, at the 1080 x 1920 reference size. It stands in place from its first frame, so
// the first drawn frame of a start shows it, and lifts away when the main HUD replaces it.
#include "app/templates/ui_templates.h"
#include "core/account/loading_slider.h"
#include "core/account/main_splash_screen.h"
#include "core/ui/mover.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"

namespace {
using eng::Color;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

void BuildSplashScreen(UiNode root) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kMainLayer);
  auto* group = root.Add<eng::ui::CanvasGroup>();
  UiNode panel = root.Child("Panel").Stretch();
  panel.Child("Background").Stretch().AddImage("UI/Backgrounds/Splash", Color(0.09f, 0.08f, 0.11f, 1));

  // The bar is enabled before the window's Show subscribes to the start-up events.
  UiNode bar = panel.Child("LoadingBar").Anchors({0.5f, 0}, {0.5f, 0}).Position({0, 360}).Size({820, 44});
  bar.AddImage("UI/Bars/Back", Color(0.2f, 0.19f, 0.23f, 1));
  UiNode fill = bar.Child("Fill").Anchors({0, 0}, {0, 1}).Pivot({0, 0.5f}).Size({0, 0});
  fill.AddImage("UI/Bars/Fill", Color(0.95f, 0.73f, 0.2f, 1));
  auto* slider = bar.Add<eng::ui::Slider>();
  slider->SetFillRect(fill.rect());
  slider->SetInteractable(false);
  bar.Add<LoadingSlider>()->_slider = slider;

  auto* splash = root.Add<MainSplashScreen>();
  splash->SetScreenOverlap(true);
  splash->_productionColor = Color(0.6f, 0.6f, 0.65f, 1);
  splash->_wrongVersionColor = Color(0.95f, 0.35f, 0.3f, 1);

  UiNode title = panel.Child("Title").Anchors({0, 0.5f}, {1, 0.5f}).Position({0, 260}).Size({0, 220});
  eng::ui::Text* titleText = title.AddText("<b>TARVOSA</b>", 150);
  titleText->SetAlignment(TextAnchor::MiddleCenter);
  titleText->SetColor(Color(0.95f, 0.73f, 0.2f, 1));

  UiNode message = panel.Child("Message").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Position({0, 420}).Size({-120, 80});
  eng::ui::Text* messageText = message.AddText("", 46);
  messageText->SetAlignment(TextAnchor::MiddleCenter);
  splash->_textArea = messageText;

  UiNode info = panel.Child("BuildInfo").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Position({0, 60}).Size({-120, 120});
  eng::ui::Text* infoText = info.AddText("", 34);
  infoText->SetAlignment(TextAnchor::MiddleCenter);
  infoText->SetColor(Color(0, 0, 0, 0));
  splash->_buildInfoArea = infoText;

  auto* mover = root.Add<Mover>();
  mover->SetMainRoot(panel.rect());
  mover->SetGroup(group);
  mover->showParams()._startPoint = mover->showParams()._destPoint = Mover::ShowHideParams::Point::Center;
  mover->hideParams()._startPoint = Mover::ShowHideParams::Point::Center;
  mover->hideParams()._destPoint = Mover::ShowHideParams::Point::Up;
}
}  // namespace

eng::Template SplashScreenTemplate() { return eng::ui::UiTemplate("SplashScreen", BuildSplashScreen); }
