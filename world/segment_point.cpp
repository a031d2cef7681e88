#include "world/segment_point.h"

#include <algorithm>

#include "engine/core/game_object.h"

BuildPoint* SegmentPoint::GetFreeBuildPoint() const {
  for (BuildPoint* point : _buildPoints)
    if (point->isActiveAndEnabled() && point->IsEmpty(false)) return point;
  return nullptr;
}

void SegmentPoint::ShowForwardLonger() {
  if (_forwardLonger) _forwardLonger->SetActive(true);
}

void SegmentPoint::ShowBackLonger() {
  if (_backLonger) _backLonger->SetActive(true);
}

void SegmentPoint::HideLongers() {
  if (_forwardLonger) _forwardLonger->SetActive(false);
  if (_backLonger) _backLonger->SetActive(false);
}

void SegmentPoint::OnEnable() {
  if (std::find(SegmentPoints.begin(), SegmentPoints.end(), this) == SegmentPoints.end()) SegmentPoints.push_back(this);
  _buildPoints = gameObject()->GetComponentsInChildren<BuildPoint>(true);
  _squareZones = gameObject()->GetComponentsInChildren<SquareZone>(true);
  for (BuildPoint* point : _buildPoints) point->Check();
  for (SquareZone* zone : _squareZones) zone->Check();
}

void SegmentPoint::OnDisable() { std::erase(SegmentPoints, this); }
