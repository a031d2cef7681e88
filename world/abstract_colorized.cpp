/*
 * Keeps the enabled colourables in one list so they can be recoloured together, and swaps their
 * renderers' materials for a mask and back. The first PutOnRecorded takes a snapshot, later ones
 * reuse it, and PutBackRecorded restores and drops it, so changing masks does not record a mask as
 * the original look.
 */
#include "world/abstract_colorized.h"

#include <algorithm>

#include "engine/core/game_object.h"

void AbstractColorized::SetAllToWhite() {
  // Walks a copy, because an override that enables or disables a colourable would change the list
  // during the loop.
  const std::vector<AbstractColorized*> colorized = AllColorized;
  for (AbstractColorized* each : colorized) each->SetWhite();
}

void AbstractColorized::SetAllToDefault() {
  const std::vector<AbstractColorized*> colorized = AllColorized;
  for (AbstractColorized* each : colorized) each->SetDefault();
}

void AbstractColorized::OnEnable() { JoinRegistry(); }

void AbstractColorized::OnDisable() {
  PutBackRecorded();
  std::erase(AllColorized, this);
}

void AbstractColorized::JoinRegistry() {
  if (std::find(AllColorized.begin(), AllColorized.end(), this) == AllColorized.end()) AllColorized.push_back(this);
}

void AbstractColorized::PutOnRecorded(const eng::MaterialPtr& material) {
  if (!_recorded) {
    _defaultMaterials.clear();
    for (eng::Renderer* renderer : gameObject()->GetComponentsInChildren<eng::Renderer>(true))
      _defaultMaterials.emplace_back(renderer, renderer->sharedMaterials());
    _recorded = true;
  }
  // A renderer that wore no materials still gets one slot of the mask; one that wore three gets it
  // three times.
  for (auto& [renderer, materials] : _defaultMaterials)
    if (renderer) renderer->SetSharedMaterials(std::vector<eng::MaterialPtr>(std::max<size_t>(materials.size(), 1), material));
}

void AbstractColorized::PutBackRecorded() {
  if (!_recorded) return;
  for (auto& [renderer, materials] : _defaultMaterials)
    if (renderer) renderer->SetSharedMaterials(materials);
  _defaultMaterials.clear();
  _recorded = false;
}
