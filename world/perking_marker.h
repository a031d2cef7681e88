#pragma once
// The alliance line of one build point: a curve from the building to the supplier of its first need, shown
// by the information map's alliances mode. Registered while its object is active.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/scene3d/line_renderer.h"

class BuildPoint;

class PerkingMarker : public eng::Component {
 public:
  static constexpr float ArcHeight = 100;
  static inline std::vector<PerkingMarker*> _perkingMarkers;

  void OnEnable() override;
  void OnDisable() override;
  // Activates the marker and draws the line from the point's building to its first need's supplier; the
  // supplier's point when the line was drawn, else none. An already active marker draws nothing.
  BuildPoint* Show(BuildPoint* buildPoint);
  static void DisableAll();

  eng::LineRenderer* GetLine() const { return _line; }
  eng::Transform* GetPositivePoint() const { return _positiveMarkerPoint; }
  eng::Transform* GetNegativePoint() const { return _negativeMarkerPoint; }

  // Set by the scene.
  eng::LineRenderer* _line = nullptr;
  eng::Transform* _positiveMarkerPoint = nullptr;
  eng::Transform* _negativeMarkerPoint = nullptr;
};
