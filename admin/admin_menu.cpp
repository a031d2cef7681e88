/*
 * Keeps the shared list of screens and swaps between the menu panel and one open screen instance.
 */
#include "admin/admin_menu.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

// A known label gets its template replaced in place, so labels stay unique and the order is kept.
void AdminMenu::Add(std::string label, eng::Template screen) {
  for (Screen& known : _screens)
    if (known.label == label) {
      known.screen = std::move(screen);
      return;
    }
  _screens.push_back({std::move(label), std::move(screen)});
}

bool AdminMenu::Open(const std::string& label) {
  for (const Screen& known : _screens) {
    if (known.label != label) continue;
    // The previous screen goes first, so at most one is tracked as open.
    if (_open) eng::Destroy(_open.get());
    _open = eng::Instantiate(known.screen, _screenParent.get());
    if (_menuPanel) _menuPanel->SetActive(false);
    eng::Log::Info("Admin screen " + label + " opened");
    return true;
  }
  eng::Log::Warning("Admin menu has no screen " + label);
  return false;
}

void AdminMenu::Back() {
  if (_open) eng::Destroy(_open.get());
  _open = {};
  if (_menuPanel) _menuPanel->SetActive(true);
}
