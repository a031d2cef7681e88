/*
 * Switches between two ground objects when the colour mask changes, listening from OnEnable to
 * OnDisable under its own address.
 */
#include "world/terrain_colorizer.h"

void TerrainColorizer::OnEnable() {
  JoinRegistry();
  ComplexColorized::OnChangeMask.Add(this, [this](ComplexColorized::MaskType mask) { CheckMask(mask); });
}

void TerrainColorizer::OnDisable() {
  AbstractColorized::OnDisable();
  ComplexColorized::OnChangeMask.Remove(this);
}

void TerrainColorizer::SetDefault() {
  // Each object is tested by itself, so with one of them unset or destroyed the other is still
  // switched.
  if (_defaultTerrainGO) _defaultTerrainGO->SetActive(true);
  if (_whiteTerrainGO) _whiteTerrainGO->SetActive(false);
}

void TerrainColorizer::SetWhite() {
  if (_defaultTerrainGO) _defaultTerrainGO->SetActive(false);
  if (_whiteTerrainGO) _whiteTerrainGO->SetActive(true);
}

void TerrainColorizer::CheckMask(ComplexColorized::MaskType maskType) {
  if (maskType == ComplexColorized::MaskType::None)
    SetDefault();
  else
    SetWhite();
}
