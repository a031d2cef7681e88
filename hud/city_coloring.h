#pragma once
// The city's colouring that the HUD's windows change: the colour masks, the team colours, the player's street
// colour, temporary building materials and temporary arcs. Not overridden, each call acts on the city
// directly, except the team colour refresh, a stand-in (HudStandIns) that logs once and does nothing.
#include "engine/core/installable.h"
#include "engine/scene3d/material.h"
#include "world/complex_colorized.h"

class BuildPoint;

class CityColoring : public eng::Installable<CityColoring> {
 public:
  // The city's recolouring modes that the HUD's windows announce.
  using ColorMask = ComplexColorized::MaskType;

  virtual ~CityColoring() = default;

  // Raises the colour mask over the city.
  virtual void ChangeColorMask(ColorMask mask);
  // Every building wears its street's colour again.
  virtual void UpdateAllTeamColors();
  // The player's street takes the colour id (TeamColorController), then the bands and buildings, then the
  // owner labels show the colours; nothing without a street-colour controller.
  virtual void ChangePlayerTeamColor(int colorId);
  virtual void UpdateOutlinesAndBuildingsColors();
  virtual void UpdateOwnerLabels();
  // The building on that point shows material instead of its team colours until the temporary materials are
  // removed; updateAfter puts the team colours back on.
  virtual void SetMaterialTemporaly(BuildPoint* point, eng::MaterialPtr material);
  virtual void UnsetMaterialTemporalyAll(bool updateAfter);
  // A temporary arc from one build point's building to another's, and the removal of every temporary arc.
  virtual void EmitTemporaryArc(BuildPoint* from, BuildPoint* to);
  virtual void ClearTemporaryArcs();
};
