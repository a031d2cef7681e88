#pragma once
// One road segment of a street (the template "Roads/Segment"): its build points, square zones and the
// street-extension arrows at its ends. A segment may leave the most of itself to be made when it first opens.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "world/build_point.h"
#include "world/square_zone.h"

class SegmentPoint : public eng::Component {
 public:
  static inline std::vector<SegmentPoint*> SegmentPoints;

  const std::vector<BuildPoint*>& GetBuildPoints() const { return _buildPoints; }
  const std::vector<SquareZone*>& GetSquareZones() const { return _squareZones; }
  // The first active, enabled and empty build point, or null.
  BuildPoint* GetFreeBuildPoint() const;
  void ShowForwardLonger();
  void ShowBackLonger();
  void HideLongers();

  // Collects its points and zones and checks their ground.
  void OnEnable() override;
  void OnDisable() override;

  // Set by the scene.
  eng::GameObject* _forwardLonger = nullptr;
  eng::GameObject* _backLonger = nullptr;
  // Makes the rest of the segment the first time it is enabled; then let go.
  std::function<void(eng::GameObject&)> _makeOnFirstOpen;

 private:
  std::vector<BuildPoint*> _buildPoints;
  std::vector<SquareZone*> _squareZones;
};
