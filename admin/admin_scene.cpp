/*
 * Builds the admin program's scene in code: the request queue, the menu with its buttons, and the
 * admin script. The screens must be registered before the button loop, which reads them back from
 * AdminMenu.
 */
#include "admin/admin_scene.h"

#include "admin/admin_menu.h"
#include "admin/admin_script.h"
#include "admin/admin_templates.h"
#include "admin/admin_widgets.h"
#include "core/net/network_response_queue.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace {
using eng::Color;
using eng::ui::UiNode;
namespace w = admin_widgets;

void BuildMenu() {
  AdminMenu::Add("Perks", PerksEditorTemplate());
  AdminMenu::Add("Building types", BuildsEditorTemplate());
  AdminMenu::Add("Settings", SettingsEditorTemplate());
  AdminMenu::Add("Configuration", ConfigEditorTemplate());
  AdminMenu::Add("Wipe tool", WipeEditorTemplate());

  UiNode canvas = UiNode::CreateCanvas("AdminCanvas");
  auto* menu = canvas.Add<AdminMenu>();
  menu->_screenParent = canvas.object()->transform();
  UiNode panel = canvas.Child("MenuPanel").Stretch();
  panel.AddImage("", Color(0.08f, 0.08f, 0.1f, 1));
  menu->_menuPanel = panel.object();
  w::Label(panel, "Tarvosa admin", 80, 60, 900, 80, 56, Color(1, 0.82f, 0.35f, 1));
  float y = 180;
  for (const AdminMenu::Screen& screen : AdminMenu::Screens()) {
    const std::string label = screen.label;
    // The listener holds its own copy of the label and finds the menu at tap time, so it does
    // nothing if no menu is enabled.
    w::Button(panel, label, 80, y, 520, 90)->onClick.AddPersistentListener([label] {
      if (AdminMenu::Instance) AdminMenu::Instance->Open(label);
    });
    // Each button is 90 high with a gap of 20, so the five start at 180, 290, 400, 510 and 620.
    y += 110;
  }
}
}  // namespace

void BuildAdminScene() {
  eng::GameObject::Create("Network")->AddComponent<NetworkResponseQueue>();
  BuildMenu();
  eng::GameObject::Create("AdminScript")->AddComponent<AdminScript>();
}
