#pragma once
// The ground under a colour mask: its white object while any mask is on, its normal one otherwise.
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "world/abstract_colorized.h"
#include "world/complex_colorized.h"

class TerrainColorizer : public AbstractColorized {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void SetDefault() override;
  void SetWhite() override;
  void CheckMask(ComplexColorized::MaskType maskType);

  // Set by the scene.
  eng::Handle<eng::GameObject> _defaultTerrainGO;
  eng::Handle<eng::GameObject> _whiteTerrainGO;
};
