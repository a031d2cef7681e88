/*
 * Gathers the mesh renderers once in Awake and gives them a shared material on request, so meshes
 * added later are not painted. Handles let destroyed renderers be skipped.
 */
#include "world/pre_build_colorizer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/scene3d/mesh_renderer.h"

void PreBuildColorizer::Awake() {
  _allMeshRenderers.clear();
  for (eng::MeshRenderer* renderer : gameObject()->GetComponentsInChildren<eng::MeshRenderer>(true))
    _allMeshRenderers.emplace_back(renderer);
}

void PreBuildColorizer::SetGreen() { SetMaterial(_greenMaterial); }

void PreBuildColorizer::SetRed() { SetMaterial(_redMaterial); }

void PreBuildColorizer::SetMaterial(const eng::MaterialPtr& material) {
  // With no material set, the meshes keep their present look.
  if (!material) return;
  for (const auto& renderer : _allMeshRenderers)
    if (renderer && renderer->sharedMaterial() != material) renderer->SetSharedMaterial(material);
}

void PreBuildColorizer::TurnOnOnlyColorableRenderers(eng::GameObject* thisPrebuild) {
  if (!thisPrebuild) return;
  // Compares by identity: renderers added to the object after Awake are disabled as well.
  for (eng::MeshRenderer* renderer : thisPrebuild->GetComponentsInChildren<eng::MeshRenderer>(true))
    renderer->SetEnabled(std::any_of(_allMeshRenderers.begin(), _allMeshRenderers.end(),
                                     [renderer](const auto& collected) { return collected.get() == renderer; }));
}
