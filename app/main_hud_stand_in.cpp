/*
 * Builds a simple HUD window from code and fills its one text line when it is shown. Register ties
 * the builder to the name "UI/MainHUD", and has to run before that name is looked up. The builder
 * stores the text in _profileText, and Show writes the login response's profile into it; later
 * changes to the profile appear only at the next Show.
 */
#include "app/main_hud_stand_in.h"

#include "app/templates/ui_templates.h"
#include "core/account/login_controller.h"
#include "core/util/extentions.h"
#include "core/util/symbols.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/text/rich_text_escape.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"

namespace {
void BuildMainHud(eng::ui::UiNode root) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kMainLayer);
  auto* hud = root.Add<MainHudStandIn>();
  // Anchored to both top corners with a zero width offset, the bar spans the whole width and hangs
  // 150 units down from the top edge.
  eng::ui::UiNode bar = root.Child("TopBar").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 150});
  bar.AddImage("UI/Panels/TopBar", eng::Color(0.1f, 0.09f, 0.12f, 0.85f));
  eng::ui::Text* text = bar.Child("Profile").Stretch().Position({0, 0}).AddText("", 46);
  text->SetAlignment(eng::ui::TextAnchor::MiddleCenter);
  hud->_profileText = text;
}
}  // namespace

void MainHudStandIn::Register() { eng::Resources::Register("UI/MainHUD", eng::ui::UiTemplate("MainHUD", BuildMainHud)); }

void MainHudStandIn::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  const auto& profile = LoginController::LoginResponse.data;
  // The name is the player's own text, so it is escaped to keep markup in it from being read as
  // rich text.
  std::string line = eng::EscapeRichText(profile.name) + "   Lv " + std::to_string(profile.level) + "   " +
                     Symbols::Get(Symbols::SymbolType::tarv) + " " + Extentions::Space(profile.balance, false);
  if (_profileText) _profileText->SetText(line);
  eng::Log::Milestone("MainHUD (stand-in) shown: " + std::to_string(profile.level) + " level, " +
                 std::to_string(profile.balance) + " tarvs");
}
