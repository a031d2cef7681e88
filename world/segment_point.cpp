#include "world/segment_point.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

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
  // A point's check changes the scene only when it hits (it then leaves play); until then a zone on this
  // object would collect the very points just collected.
  bool changed = false;
  for (BuildPoint* point : _buildPoints) changed = point->Check() || changed;
  for (SquareZone* zone : _squareZones) {
    if (!changed && zone->gameObject() == gameObject())
      zone->Check(_buildPoints);
    else
      zone->Check();
  }
  // Its parts start once they are all made, as a template's do.
  if (_makeOnFirstOpen) {
    eng::BuildScope scope;
    std::exchange(_makeOnFirstOpen, nullptr)(*gameObject());
  }
}

void SegmentPoint::OnDisable() { std::erase(SegmentPoints, this); }
