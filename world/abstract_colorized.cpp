#include "world/abstract_colorized.h"

#include <algorithm>

#include "engine/core/game_object.h"

void AbstractColorized::OnEnable() {
  RecordMaterials();
  JoinRegistry();
}

void AbstractColorized::OnDisable() { std::erase(AllColorized, this); }

void AbstractColorized::JoinRegistry() {
  if (std::find(AllColorized.begin(), AllColorized.end(), this) == AllColorized.end()) AllColorized.push_back(this);
}

void AbstractColorized::RecordMaterials() {
  _defaultMaterials.clear();
  for (eng::Renderer* renderer : gameObject()->GetComponentsInChildren<eng::Renderer>(true))
    _defaultMaterials.emplace_back(renderer, renderer->sharedMaterials());
}

void AbstractColorized::PutOnRecorded(const eng::MaterialPtr& material) {
  for (auto& [renderer, materials] : _defaultMaterials)
    if (renderer) renderer->SetSharedMaterials(std::vector<eng::MaterialPtr>(std::max<size_t>(materials.size(), 1), material));
}

void AbstractColorized::PutBackRecorded() {
  for (auto& [renderer, materials] : _defaultMaterials)
    if (renderer) renderer->SetSharedMaterials(materials);
}
