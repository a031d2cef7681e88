/*
 * Sums the active tenants of OnlyMyBuilds into a total and three role counts and writes each as an
 * icon and a number. SetValues recounts from zero on every building change, so no count is carried
 * between events. Folding only switches the row objects and leaves the numbers alone.
 */
#include "hud/dwellers_hud.h"

#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/builds_controller.h"

namespace {
void Write(const eng::Handle<eng::ui::Text>& text, int sprite, int64_t count) {
  if (text) text->SetText("<sprite=" + std::to_string(sprite) + "> " + std::to_string(count));
}

void Show(const eng::Handle<eng::GameObject>& object, bool state) {
  if (object) object->SetActive(state);
}
}  // namespace

void DwellersHUD::OnEnable() {
  SetValues();
  BuildsController::OnBuildChanged.Add(this, [this](const std::string&) { SetValues(); });
}

void DwellersHUD::OnDisable() { BuildsController::OnBuildChanged.Remove(this); }

void DwellersHUD::SetValues() {
  int64_t total = 0, trainees = 0, employee = 0, others = 0;
  for (const auto& [id, build] : BuildsController::OnlyMyBuilds) {
    const auto& dwellers = build.dwellers;
    const std::string category = dwellers.category.IsSet() ? dwellers.category.Text() : "";
    // Each building adds to the total and to one role; an unset category counts under others. So 5
    // trainees, 3 employee and 2 without a category give 10, 5, 3 and 2.
    total += dwellers.totalActive;
    (category == "trainees" ? trainees : category == "employee" ? employee : others) += dwellers.totalActive;
  }
  Write(_totalDwellersTextArea, 0, total);
  Write(_citizenDwellersTextArea, 1, trainees);
  Write(_workerDwellersTextArea, 2, employee);
  Write(_customerDwellersTextArea, 3, others);
}

// The state of _citizensGO stands for all the rows; when it is unset, the call unfolds.
void DwellersHUD::ChangeExpand() { SetExpand(!(_citizensGO && _citizensGO->activeSelf())); }

void DwellersHUD::SetExpand(bool state) {
  Show(_separatorGO, state);
  Show(_citizensGO, state);
  Show(_workersGO, state);
  Show(_customersGO, state);
}
