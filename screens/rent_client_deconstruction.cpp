/*
 * Shows a pop-up naming the type of a building that was removed; Init takes a type id, so it needs
 * no building record.
 */
#include "screens/rent_client_deconstruction.h"

#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/builds_catalog_controller.h"

void RentClientDeconstruction::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  if (_hide) {
    _hide->onClick.RemoveAllListeners();
    _hide->onClick.AddListener([this] { Hide(); });
  }
}

void RentClientDeconstruction::Init(const std::string& buildTypeId) {
  const BuildsCatalogController::BuildType* type = BuildsCatalogController::AllBuilds.Find(buildTypeId);
  // A type missing from the catalogue leaves the name empty in the sentence.
  if (_buildName)
    _buildName->SetText(eng::Localization::Get("RentClientDeconstruction_Description", type ? type->name.Text() : ""));
}
